#!/bin/sh
# tests/wine/worker.sh PROGRAM [ARGS...]: runs a Windows test program under
# Wine, the emulator of the cross build's tests.
#
# scripts/test.sh runs the Windows tests several at a time. Each case takes one
# "wine" resource of ctest (its worker, tests/CMakeLists.txt), and each worker
# has a Wine prefix and an X server of its own, so that two cases never share a
# registry, a process list or a screen: ctest names the worker in
# CTEST_RESOURCE_GROUP_0_WINE ("id:w1,slots:1"), and the test command exports
# QORVIX_WORKER_<id>_PREFIX and QORVIX_WORKER_<id>_DISPLAY. Run without
# workers (plain ctest, test discovery), the program runs in $WINEPREFIX on
# $DISPLAY.
worker=${CTEST_RESOURCE_GROUP_0_WINE:-}
if [ -n "$worker" ]; then
  id=${worker#id:}
  id=${id%%,*}
  case $id in
    *[!a-z0-9_]* | "")
      echo "worker.sh: unexpected worker \"$worker\"" >&2
      exit 2
      ;;
  esac
  eval "prefix=\${QORVIX_WORKER_${id}_PREFIX:-} display=\${QORVIX_WORKER_${id}_DISPLAY:-}"
  if [ -z "$prefix" ] || [ -z "$display" ]; then
    echo "worker.sh: no prefix or display for worker $id (QORVIX_WORKER_${id}_PREFIX, QORVIX_WORKER_${id}_DISPLAY)" >&2
    exit 2
  fi
  WINEPREFIX=$prefix
  DISPLAY=$display
  export WINEPREFIX DISPLAY
fi
exec wine "$@"
