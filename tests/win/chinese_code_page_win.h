#pragma once

// The suites that read and write files as a Chinese Windows does need its ANSI code page, 936.
// Under Wine LC_ALL (not LANG) selects it, and only when the locale is installed. Without it
// they fail, never skip: a run that skipped them would pass for one that checked them.
inline constexpr char kNeedsChineseCodePage[] =
    "needs the ANSI code page 936: run under Wine with LC_ALL=zh_CN.UTF-8, with the zh_CN.UTF-8 "
    "locale installed (scripts/setup.sh does)";
