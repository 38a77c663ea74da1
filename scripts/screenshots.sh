#!/usr/bin/env bash
# Screenshots of the main window under Wine for docs/: at 96, 144 and 192 DPI,
# at 96 DPI with a black high-contrast theme, and at 96 DPI in each display
# language (Wine takes it from the locale), gathered into one montage
# (docs/qorvix-languages.png). Not part of the test command.
#   scripts/screenshots.sh [DIR]     (default docs)
# Each shot runs in a fresh prefix set up as the demo's (demo_prefix in
# scripts/lib_wine.sh: three remembered accounts), with the DPI given by HKCU\Control Panel\Desktop\LogPixels.
# Wine has no high-contrast mode: the theme's colours are set in
# HKCU\Control Panel\Colors and Qorvix is told that high contrast is on by
# QORVIX_HIGH_CONTRAST=1, which stands in for SPI_GETHIGHCONTRAST in a build
# of its own (the mingw-shots preset, with QORVIX_SCREENSHOT_HOOKS on); the release
# exe reads no such setting.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-as-user.sh "$@"
source scripts/lib_wine.sh

screenshot_prelude "${1:-docs}" mingw-shots qorvix steam
work=$PWD/build/shots
bin=$work/build  # the mingw-shots preset's

cleanup() {
  timeout 30 wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb

# shoot NAME DPI HIGH_CONTRAST [LOCALE]
shoot() {
  local name=$1 dpi=$2 contrast=$3 locale=${4:-$LANG}
  local reg
  reg=$(printf '%s\n' '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf '%08x' "$dpi")")
  if [ "$contrast" = yes ]; then
    # Windows' "High Contrast Black" theme.
    reg+=$'\n\n'$(cat <<'REG'
[HKEY_CURRENT_USER\Control Panel\Colors]
"Window"="0 0 0"
"WindowText"="255 255 255"
"Hilight"="26 235 255"
"HilightText"="0 0 0"
"ButtonFace"="0 0 0"
"ButtonText"="255 255 255"
"GrayText"="63 242 63"
"WindowFrame"="255 255 255"
REG
)
  fi
  # The DPI and colours are read when the session starts.
  demo_prefix "$work/wpfx" "$bin/fakes/steam.exe" "$reg"
  warm_wineserver

  local -a env=()
  [ "$contrast" = yes ] && env=(QORVIX_HIGH_CONTRAST=1)
  env "${env[@]}" LANG="$locale" wine "$bin/qorvix.exe" </dev/null >/dev/null 2>&1 &
  local app=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Qorvix V[0-9.]*$' | head -n1) || {
    echo "screenshots: the Qorvix window did not appear" >&2
    return 1
  }
  sleep 1.5  # the fade-in and the first paint
  import -window "$window" "$out/$name.png"
  echo "screenshots: $out/$name.png"
  timeout 30 wine taskkill /im qorvix.exe </dev/null >/dev/null 2>&1 || true
  timeout 30 tail --pid="$app" -f /dev/null || kill "$app" 2>/dev/null || true
  timeout 60 wineserver -k 2>/dev/null || true
}

shoot qorvix-96dpi 96 no
shoot qorvix-144dpi 144 no
shoot qorvix-192dpi 192 no
shoot qorvix-high-contrast 96 yes

# One shot per display language, and the montage of them all, in the order of
# the languages' tables.
languages=(zh_CN zh_TW en_US ru_RU es_ES pt_BR de_DE ja_JP fr_FR ko_KR)
shots=()
for locale in "${languages[@]}"; do
  shoot "qorvix-$locale" 96 no "$locale.UTF-8"
  shots+=(-label "${locale/_/-}" "$out/qorvix-$locale.png")
done
montage "${shots[@]}" -tile 5x -geometry +6+6 -pointsize 14 "$out/qorvix-languages.png"
echo "screenshots: $out/qorvix-languages.png"
