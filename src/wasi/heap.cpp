// The module's heap: the C library's start-up (its table of preopened
// folders) and its path lookups are all that allocate, a few small blocks a
// run, so a block is taken from the top of the memory and never given back,
// in place of the C library's general allocator, which would be a quarter
// of the module. Memory past the data is zero until it is first taken, and
// a block is never taken twice, so calloc() needs no clearing. Each block
// keeps its size just before it, for realloc() and malloc_usable_size().
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {

extern unsigned char __heap_base;

namespace {

constexpr std::size_t page = 65536;
constexpr std::size_t header = 16;  // the size, in a header that keeps the 16-byte alignment
std::uintptr_t next = 0;
std::uintptr_t end = 0;

// `size` bytes aligned to `alignment` (a power of two, at least 16), after a
// header that holds the size; null, with ENOMEM, when the memory cannot grow.
void* take(std::size_t size, std::size_t alignment) {
    if (next == 0) {
        next = reinterpret_cast<std::uintptr_t>(&__heap_base);
        end = __builtin_wasm_memory_size(0) * page;
    }
    const std::uintptr_t at = (next + header + alignment - 1) & ~(alignment - 1);
    if (size > SIZE_MAX - at) {
        errno = ENOMEM;
        return nullptr;
    }
    if (at + size > end) {
        const std::size_t pages = (at + size - end + page - 1) / page;
        if (__builtin_wasm_memory_grow(0, pages) == SIZE_MAX) {
            errno = ENOMEM;
            return nullptr;
        }
        end += pages * page;
    }
    *reinterpret_cast<std::size_t*>(at - sizeof(std::size_t)) = size;
    next = at + size;
    return reinterpret_cast<void*>(at);
}

std::size_t size_of(void* block) {
    return *reinterpret_cast<std::size_t*>(reinterpret_cast<std::uintptr_t>(block) -
                                           sizeof(std::size_t));
}

}  // namespace

void* malloc(std::size_t size) { return take(size, header); }
void* __libc_malloc(std::size_t size) { return take(size, header); }

void free(void*) {}
void __libc_free(void*) {}

void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return take(count * size, header);
}
void* __libc_calloc(std::size_t count, std::size_t size) { return calloc(count, size); }

void* realloc(void* block, std::size_t size) {
    void* moved = take(size, header);
    if (block != nullptr && moved != nullptr) {
        const std::size_t kept = size_of(block) < size ? size_of(block) : size;
        __builtin_memcpy(moved, block, kept);
    }
    return moved;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return take(size, alignment < header ? header : alignment);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* taken = take(size, alignment < header ? header : alignment);
    if (taken == nullptr) {
        return ENOMEM;
    }
    *block = taken;
    return 0;
}

std::size_t malloc_usable_size(void* block) { return block == nullptr ? 0 : size_of(block); }

}  // extern "C"
