# Renders the trace files of one lms run into lms.png.
# Run it in the folder that holds the trace files:
#   gnuplot SOURCES/plot/lms.gp      (SOURCES: the folder of lms's sources)
# The files are read as lms writes them: whitespace-separated time and value,
# CR LF line breaks included.

set terminal pngcairo size 1200,800 enhanced font "sans,12" linewidth 1.5
set output "lms.png"

set multiplot layout 2,1 \
    title "LMS adaptive filter: 22 taps, step size 0.01, 1000 Hz tone sampled at 8000 Hz" \
    font "sans,14"

set grid
set key outside right top
set xlabel "time (s)"
set ylabel "amplitude"
set xrange [0:0.005]
set format x "%.4f"
set lmargin 12
set rmargin 26

# Both panels share one amplitude scale, so the error is seen shrinking
# against the size of the desired signal.
set yrange [-2.5:2.5]

set title "desired signal and filter output"
plot "DESIRED" using 1:2 with linespoints pointtype 7 pointsize 0.8 title "desired D", \
     "Y_OUT"   using 1:2 with linespoints pointtype 5 pointsize 0.8 title "output Y"

set title "error"
plot "ERROR" using 1:2 with linespoints pointtype 9 pointsize 0.9 linecolor rgb "#c03030" \
     title "error E = D - Y"

unset multiplot
