#!/usr/bin/env bash
# Installs everything Lumenfold needs to build and test on Debian 12.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# iproute2: the update check's teardown test brings up the loopback of a
# private network namespace with `ip`.
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build ccache pkg-config git ca-certificates \
    juce-modules-source \
    libgtest-dev libgmock-dev libbenchmark-dev \
    libasound2-dev libjack-jackd2-dev \
    libfreetype-dev libfontconfig1-dev \
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev \
    libgl-dev libglu1-mesa-dev \
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev libcurl4-openssl-dev \
    xvfb xauth fonts-dejavu-core locales \
    iproute2

# A comma-decimal locale, so the tests can check that stored and shown numbers never depend on it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    $SUDO locale-gen >/dev/null
fi
