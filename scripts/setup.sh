#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test vantoro1. Safe to run again.
set -euo pipefail

bash "$(dirname "$0")/install-packages.sh" g++ cmake make pkg-config libncurses-dev libgtest-dev tmux procps libbenchmark-dev groff-base man-db dpkg-dev faketime
