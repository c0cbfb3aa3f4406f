#!/usr/bin/env bash
# Configures build/ and builds in it: the targets named (kvendar builds the
# program alone), else the program with every test and benchmark. Settings
# for CMake come first, as they are given to it:
#   build.sh [-DNAME=VALUE...] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
settings=()
while (($#)) && [[ "$1" == -D* ]]; do
  settings+=("$1")
  shift
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${settings[@]}" >/dev/null
cmake --build build -j "$(nproc)" ${1:+--target "$@"}
