#!/usr/bin/env bash
# Collects the translatable texts of the sources and forms into the Russian
# translation file; new texts appear as unfinished until translated.
set -euo pipefail
cd "$(dirname "$0")/.."
sources=()
for d in app settings link dialogs editors fileserver production resources/forms; do
  [ -d "$d" ] && sources+=("$d")
done
/usr/lib/qt6/bin/lupdate -no-obsolete -locations none "${sources[@]}" \
  -ts resources/translations/QtLanguage_ru.ts
grep -c 'type="unfinished"' resources/translations/QtLanguage_ru.ts || true
