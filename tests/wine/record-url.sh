#!/bin/sh
# The prefix's "browser": winebrowser hands it the address that a program asked
# the shell to open. It appends the address, one line per call, to
# $QORVIX_URL_LOG, or else to C:\qorvix-urls.log of the prefix.
log=${QORVIX_URL_LOG:-${WINEPREFIX:-$HOME/.wine}/drive_c/qorvix-urls.log}
printf '%s\n' "$*" >>"$log"
