#!/usr/bin/env bash
# Writes a page of COUNT links to standard output: "Link 1" to "Link COUNT-1", then one link
# whose text is LABEL (the match comes last, the worst case for a scan).
#   bash make_many_links.sh 5000 下一页 > many.html
set -euo pipefail
count=${1:-5000}
label=${2:-下一页}
printf '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>%s links</title></head><body>\n' "$count"
awk -v n="$count" 'BEGIN { for (i = 1; i < n; i++) printf "<a href=\"item%d.html\">Link %d</a>\n", i, i }'
printf '<p><a href="next.html">%s</a></p>\n</body></html>\n' "$label"
