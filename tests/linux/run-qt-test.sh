#!/bin/sh
# tests/linux/run-qt-test.sh PROGRAM NAME: runs a Qt Test program with its
# report on the terminal. When the test command names a folder in
# QORVIX_CASE_RESULTS, every case's outcome goes to NAME.xml there too (JUnit),
# so that each case is counted apart.
program=${1:?usage: run-qt-test.sh PROGRAM NAME}
name=${2:?usage: run-qt-test.sh PROGRAM NAME}
if [ -n "${QORVIX_CASE_RESULTS:-}" ]; then
  exec "$program" -o "$QORVIX_CASE_RESULTS/$name.xml,junitxml" -o -,txt
fi
exec "$program"
