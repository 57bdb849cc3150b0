// Prints, in hex, the serial number that Windows gives the volume of the
// file its argument names: how the Windows build's trace test of a volume
// without one (tests/traces/no-serial.cmake) knows that it has one.
//   volume-serial.exe FILE
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: volume-serial.exe FILE\n", stderr);
        return 2;
    }
    const HANDLE file =
        CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (file == INVALID_HANDLE_VALUE || GetFileInformationByHandle(file, &info) == 0) {
        std::fprintf(stderr, "volume-serial: %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    CloseHandle(file);
    std::printf("%08lx\n", info.dwVolumeSerialNumber);
    return 0;
}
