#!/usr/bin/env bash
# Refreshes the English translation source gui/resources/translations/orvanta-setup_en.ts
# from the user texts in gui/ (tr(), QCoreApplication::translate, QT_TRANSLATE_NOOP).
# New texts come in marked unfinished, and the build fails until each has its
# English text; texts gone from the code are dropped.
set -euo pipefail
cd "$(dirname "$0")/.."

# Qt 6's own lupdate first: a lupdate on PATH may be another Qt's.
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate || true)
if [ -z "$lupdate" ] || [ ! -x "$lupdate" ]; then
  echo "lupdate not found: install qt6-l10n-tools (scripts/install-deps.sh)" >&2
  exit 1
fi

"$lupdate" -silent -no-obsolete -locations none -source-language ru -target-language en \
  -extensions cpp,h gui -ts gui/resources/translations/orvanta-setup_en.ts "$@"
echo "unfinished messages: $(grep -c 'type="unfinished"' gui/resources/translations/orvanta-setup_en.ts || true)"
