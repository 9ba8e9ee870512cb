#!/usr/bin/env bash
# Installs every Debian package Glyphora needs to build, run, test and benchmark.
# Idempotent: when everything is already there it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-format
  # the sanitizer and fuzzing build: clang with its runtimes (libFuzzer, ASan, UBSan)
  clang libclang-rt-14-dev
  # Qt 6: core, gui, quick + controls, multimedia, svg, test
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qtquick-dialogs qml6-module-qtcore qml6-module-qt-labs-folderlistmodel
  qml6-module-qtqml qml6-module-qtqml-models
  qt6-multimedia-dev qml6-module-qtmultimedia qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  qt6-qpa-plugins libgl-dev
  # photos (libjpeg-turbo decodes straight into upright pixels), recognition, store, dates, speech, mail
  libjpeg62-turbo-dev
  libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-eng
  # Tesseract's orientation model, which the orientation benchmark measures the app's own check against
  tesseract-ocr-osd
  libsqlite3-dev sqlite3 libicu-dev libespeak-ng-dev espeak-ng-data libcurl4-openssl-dev
  # tests, screenshots, benchmark scoring
  libgtest-dev googletest xvfb xauth x11-apps imagemagick python3 fonts-dejavu-core
  # the command-line tool's peak memory beside ours
  time
  # a real SMTP server for the mail tests
  python3-aiosmtpd openssl
  # the reachability tests make links and routes in a network namespace of their own
  iproute2 util-linux
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
