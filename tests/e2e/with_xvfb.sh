#!/usr/bin/env bash
# Runs a command on a private X server (program_session.sh's xvfb_start).
#
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/program_session.sh"
trap xvfb_stop EXIT
xvfb_start
"$@"
