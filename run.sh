#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmora in a window.
# Arguments go to velmora: ./run.sh --headless --frames 60
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build release >&2
exec build/release/velmora "$@"
