#!/usr/bin/env bash
# Builds the Debian package build/belvane_<version>_<arch>.deb, after checking the desktop entry
# and the AppStream metainfo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh dev
desktop-file-validate build/packaging/*.desktop
appstreamcli validate --no-net build/packaging/*.metainfo.xml
cd build
cpack -G DEB
