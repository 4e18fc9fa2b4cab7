#!/bin/sh
# Writes to standard output the largest input the tables hold, for timing the
# set-up of a run and its stops by hand: a three-dimensional group of 2,500
# vertical pipe piles in sand on a 50 x 50 grid, 2,500 distributed-load sets
# of 100 points, 100 load cases of 100 distributed-load lines over every pile
# row each (and one lateral load), no combination.
#
#   sh scripts/large-input.sh > /tmp/large.in      # some 272,000 lines
#   build-rel/zolan run /tmp/large.in --dir /tmp/large
#
# Optional arguments: piles, sets, cases, lines per case (defaults 2500 2500
# 100 100), for smaller variants of the same layout.
set -eu
awk -v piles="${1:-2500}" -v sets="${2:-2500}" -v cases="${3:-100}" -v lines="${4:-100}" 'BEGIN {
  print "LARGE GROUP: " piles " PILES, " sets " DISTRIBUTED-LOAD SETS, " cases " CASES"
  print "VERSION 1"
  print "CONTROL INTEGERS"
  print "1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 0 0 0 0"
  print "PILE CAP"
  print "10.0 10.0 3.0 0.0 0.0 0"
  print "LOAD CASES"
  print cases " 0 0 0 0"
  for (i = 1; i <= cases; ++i) {
    print "0 0 0 1 0 100 200"
    print "1.0E-5 1.0E-5 0.25 0.01"
    print "CASE " i
    print "0 0 0 0 0 0 0 0"
    print "0 5 1.0 0 0.0 0.0 0 0 0"
    print "0"
    print "1 1 1 1 0 0 0 0 1 1 1 1 1 1 1 1 1 1 1 0 0 0 0 1 1"
    print "1"
    print (1000.0 * piles) " 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"
    print lines
    for (m = 1; m <= lines; ++m)
      print m " " (m % 2) " 1 " piles " 1 " (1 + (i + m) % sets) " 0.5 " (1 + (i + 2 * m) % sets) " 0.25"
    print "0"
  }
  print "LOAD COMBINATIONS"
  print "0 0 0 0 0"
  print "DISTRIBUTED LOAD SETS"
  print sets
  for (s = 1; s <= sets; ++s) {
    print 100
    for (k = 0; k < 100; ++k) print (0.4 * k) " " (10.0 + (s % 7) - 0.1 * k)
  }
  print "PILE LAYOUT"
  print piles
  for (r = 0; r < piles; ++r) {
    print "2 2 1 0 0 0 0 0 1 1"
    print "0.0 0.0 1.0 1.0 1.0 1.0 1.0"
    print "0.0 " (3 * (r % 50)) ".0 " (3 * int(r / 50)) ".0 0.0 90.0 0.0 0.0"
  }
  print "PILE PROPERTIES"
  print "1"
  print "1 1"
  print "100 40.0 1"
  print "0.0 40.0 1"
  print "CROSS SECTIONS"
  print "1"
  print "1 1 1 0"
  print "'"'"'PIPE 18 IN'"'"'"
  print "18.0 17.0 0.0 0.0 0.0 0.0 0.0 0.0"
  print "11.2E6 27.5 1070.0 1070.0 0.0 2.4E10 5.0E6 3.0E5 29.0E6 0.0 0"
  print "0 0 0.0 0 0"
  print "'"'"'NONE'"'"'"
  print "SOIL LAYERS"
  print "1"
  print "1 4"
  print "0.0 60.0"
  print "2 9"
  print "110.0 0.0 35.0 90.0 0.0 0.0 0.0 500.0 30000.0"
  print "110.0 0.0 35.0 90.0 0.0 0.0 0.0 1500.0 90000.0"
  print "GENERATED AXIAL LOAD-SETTLEMENT CURVES"
  print "1"
  print "1"
  print "GENERATED TORQUE-ROTATION CURVES"
  print "1"
  print "1"
  print "MOMENT-CURVATURE OF CROSS SECTIONS"
  print "1"
  print "1 0"
  print "1 0"
}'
