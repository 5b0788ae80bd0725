#!/usr/bin/env bash
# Fails when a shipped binary links a library that a proprietary program may
# not link: one whose Debian copyright file carries no licence but the GPL
# (GPL-2, GPL-3, AGPL without an LGPL or permissive alternative and without a
# linking exception). The programs are proprietary (packaging/copyright).
#
#   scripts/check-licences.sh [--doc-dir DIR] [--windows-map FILE] [--reviewed FILE] FILE...
#   scripts/check-licences.sh [--doc-dir DIR] --copyright COPYRIGHT...
#
# FILE is a .deb (every ELF file in it is checked), an ELF program or
# library, or a Windows .exe/.dll. An ELF file's libraries are what ldd loads
# for it (those they load in turn included), each mapped to its Debian
# package by dpkg -S. A Windows file's DLLs are those objdump -p lists: a DLL
# beside the file (or, for a plugin, in the folder above) is checked in turn
# and mapped to the Debian package whose copyright covers its source by
# packaging/licenses/windows-libraries.map; Windows' own DLLs are part of
# the system. Each package's licence is read
# from DIR/<package>/copyright (DIR: /usr/share/doc): the "Files: *"
# paragraph of a machine-readable file (the package's default licence), or
# the words of a free-form one. A library named with its package in
# packaging/licenses/reviewed-libraries.map (--reviewed) is judged by the
# licence and the evidence that file gives instead: for a source package whose
# copyright file states only the whole package's GPL, while the library built
# from it carries a licence of its own. --copyright only judges the files given.
# Prints one line per library; exits 1 when one is GPL-only or its licence
# cannot be found or read, 2 on a wrong call.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
doc_dir=/usr/share/doc
windows_map=$here/../packaging/licenses/windows-libraries.map
reviewed_map=$here/../packaging/licenses/reviewed-libraries.map
mode=binaries

usage() {
  sed -n '2,21s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

while (($#)); do
  case $1 in
    --doc-dir) doc_dir=${2:?}; shift 2 ;;
    --windows-map) windows_map=${2:?}; shift 2 ;;
    --reviewed) reviewed_map=${2:?}; shift 2 ;;
    --copyright) mode=copyright; shift ;;
    -h | --help) usage ;;
    --) shift; break ;;
    -*) echo "check-licences: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
(($#)) || usage

# ------------------------------------------------------------ the verdict
# Reads a Debian copyright file and prints "<verdict>\t<licence>", the
# verdict one of ok, gpl-only, unknown.
verdict_of() {
  awk '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    function gpl_family(t) {
      return t ~ /^a?gpl(v?-?[0-9.]+)?(\+|-only|-or-later)?$/ || t ~ /^gnu (affero )?general public licen[cs]e/
    }
    # A linking exception lets other code link the library under its own
    # terms (the GCC runtime, Classpath, libtool, LLVM ... exceptions); the
    # OpenSSL or Qt exceptions do not.
    function linking_exception(e) {
      return e ~ /(runtime|classpath|link|llvm|gcc|libgcc|ecos|wxwindows|libtool|bison)/
    }
    function term_ok(t,    base, exception, at) {
      t = trim(t)
      # Empty, or a commercial licence the programs do not hold.
      if (t == "" || t ~ /commercial|proprietary/) return 0
      at = index(t, " with ")
      if (at > 0) {
        base = trim(substr(t, 1, at - 1)); exception = substr(t, at + 6)
        return !gpl_family(base) || linking_exception(exception)
      }
      return !gpl_family(t)
    }
    # "and" binds closer than "or"; a comma closes what comes before it.
    function part_ok(p,    alts, n, i, all, m, j, ok) {
      n = split(p, alts, / or /)
      for (i = 1; i <= n; i++) {
        m = split(alts[i], all, / and /)
        ok = 1
        for (j = 1; j <= m; j++) if (!term_ok(all[j])) ok = 0
        if (ok) return 1
      }
      return 0
    }
    function expression_ok(x,    parts, n, i, result, p, joiner) {
      n = split(tolower(x), parts, /,/)
      result = part_ok(parts[1])
      for (i = 2; i <= n; i++) {
        p = trim(parts[i]); joiner = "and"
        if (p ~ /^or /) { joiner = "or"; p = substr(p, 4) } else if (p ~ /^and /) p = substr(p, 5)
        result = joiner == "or" ? (result || part_ok(p)) : (result && part_ok(p))
      }
      return result
    }
    function free_form(text,    t) {
      t = tolower(text)
      gsub(/[ \t\n]+/, " ", t)
      if (t ~ /runtime library exception|linking exception|classpath exception/)
        return "ok\tfree-form text with a linking exception"
      if (t ~ /lesser general public|library general public|lgpl/) return "ok\tfree-form text naming the LGPL"
      if (t ~ /permission is hereby granted|permission to use, copy, modify|redistribution and use in source and binary forms/ ||
          t ~ /public domain|apache license|mozilla public license|boost software license|mit license|isc license|zlib license/)
        return "ok\tfree-form text of a permissive licence"
      if (t ~ /general public licen[cs]e|gpl/) return "gpl-only\tfree-form text: GNU GPL only"
      return "unknown\tno licence found in the text"
    }
    {
      text = text $0 "\n"
      if (NR == 1) dep5 = ($0 ~ /^Format:.*copyright-format/)
      if (!dep5) next
      if ($0 ~ /^[ \t]*$/) { field = ""; paragraph++; next }
      if ($0 ~ /^[ \t]/) { if (field == "files") files[paragraph] = files[paragraph] " " $0; next }
      field = tolower($0); sub(/:.*/, "", field)
      value = $0; sub(/^[^:]*:/, "", value)
      if (field == "files") { files[paragraph] = value; order[++paragraphs] = paragraph }
      if (field == "license" && !(paragraph in licence)) licence[paragraph] = trim(value)
    }
    END {
      if (!dep5 || paragraphs == 0) { print free_form(text); exit }
      main = order[1]
      for (i = paragraphs; i >= 1; i--) {
        n = split(files[order[i]], patterns, /[ \t]+/)
        for (j = 1; j <= n; j++) if (patterns[j] == "*") main = order[i]
      }
      if (!(main in licence) || licence[main] == "") { print "unknown\tno License field for Files: *"; exit }
      print (expression_ok(licence[main]) ? "ok" : "gpl-only") "\t" licence[main]
    }' "$1"
}

failures=0
declare -A judged=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Judges one package's copyright file, once; prints the line for `what`.
judge_package() {
  local package=$1 what=$2 copyright=$doc_dir/$1/copyright verdict licence
  if [ -z "${judged[$package]:-}" ]; then
    if [ -r "$copyright" ]; then
      judged[$package]=$(verdict_of "$copyright")
    else
      judged[$package]=$'unknown\tno copyright file '"$copyright"
    fi
  fi
  IFS=$'\t' read -r verdict licence <<<"${judged[$package]}"
  report "$verdict" "$what" "$package: $licence"
}

report() {
  local verdict=$1 what=$2 detail=$3
  case $verdict in
    ok) printf '  ok        %-34s %s\n' "$what" "$detail" ;;
    *)
      printf '  %-9s %-34s %s\n' "$verdict" "$what" "$detail"
      failures=$((failures + 1))
      ;;
  esac
}

# The licence and evidence the reviewed map gives for a library of a package
# ("soname package licence evidence..." lines), if it names that pair.
reviewed_licence() {
  local soname=$1 package=$2 name owner licence evidence
  [ -r "$reviewed_map" ] || return 1
  while read -r name owner licence evidence; do
    [[ -z $name || $name == \#* ]] && continue
    if [ "$name" = "$soname" ] && [ "$owner" = "$package" ]; then
      echo "$licence ($evidence)"
      return 0
    fi
  done <"$reviewed_map"
  return 1
}

# The Debian package that installed `path` (ldd may name it through the
# /lib link of a merged /usr, or through a symbolic link of its own).
package_of() {
  local path=$1 real candidate owner
  real=$(readlink -f "$path")
  for candidate in "$path" "/usr$path" "${path#/usr}" "$real" "/usr$real" "${real#/usr}"; do
    if owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n 1p) && [ -n "$owner" ]; then
      owner=${owner%%: *}
      owner=${owner%%, *}    # the first of several
      echo "${owner%%:*}"    # without the architecture
      return 0
    fi
  done
  return 1
}

# An ELF file and what it loads; `name` is how it is shown (its path in the
# package).
check_elf() {
  local file=$1 name=${2:-$1} line path package reviewed
  echo "$name"
  local libraries
  if ! libraries=$(ldd "$file" 2>&1); then
    report unknown "$(basename "$file")" "ldd failed: $libraries"
    return
  fi
  while read -r line; do
    # "libQt6Core.so.6 => /lib/.../libQt6Core.so.6 (0x...)" or "/lib64/ld-linux-x86-64.so.2 (0x...)";
    # the kernel's vDSO has no file.
    path=
    case $line in
      *'=> not found'*) report unknown "${line%% *}" "not found by the loader"; continue ;;
      *' => /'*) path=${line#* => }; path=${path%% (*} ;;
      /*) path=${line%% (*} ;;
    esac
    [ -n "$path" ] || continue
    if package=$(package_of "$path"); then
      if reviewed=$(reviewed_licence "$(basename "$path")" "$package"); then
        report ok "$(basename "$path")" "$package: reviewed: $reviewed"
        continue
      fi
      judge_package "$package" "$(basename "$path")"
    else
      report unknown "$(basename "$path")" "$path is in no Debian package"
    fi
  done <<<"$libraries"
}

check_deb() {
  local deb=$1 tree file
  tree=$(mktemp -d "$work/deb.XXXXXX")
  dpkg-deb -x "$deb" "$tree"
  while IFS= read -r -d '' file; do
    if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
      check_elf "$file" "$(basename "$deb"): ${file#"$tree"/}"
    fi
  done < <(find "$tree" -type f -print0 | sort -z)
}

# Windows' own DLLs: the system, which any program may use.
windows_system_dll() {
  local name=${1,,}
  case $name in
    api-ms-win-* | ext-ms-win-*) return 0 ;;
    kernel32.dll | kernelbase.dll | ntdll.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll) return 0 ;;
    oleaut32.dll | comdlg32.dll | comctl32.dll | ws2_32.dll | winmm.dll | imm32.dll | dwmapi.dll | uxtheme.dll) return 0 ;;
    version.dll | setupapi.dll | bcrypt.dll | crypt32.dll | secur32.dll | netapi32.dll | userenv.dll) return 0 ;;
    wtsapi32.dll | shcore.dll | d3d9.dll | d3d11.dll | d3d12.dll | dxgi.dll | dwrite.dll | d2d1.dll) return 0 ;;
    opengl32.dll | mpr.dll | winspool.drv | msvcrt.dll | ucrtbase.dll | iphlpapi.dll | dnsapi.dll) return 0 ;;
    authz.dll | rpcrt4.dll | shlwapi.dll | usp10.dll | wininet.dll | cfgmgr32.dll | hid.dll | powrprof.dll) return 0 ;;
    ncrypt.dll | normaliz.dll | mswsock.dll | wldap32.dll | sspicli.dll | propsys.dll | oleacc.dll) return 0 ;;
    dbghelp.dll | psapi.dll | wintrust.dll | msimg32.dll | winhttp.dll | dcomp.dll | runtimeobject.dll) return 0 ;;
  esac
  return 1
}

# The Debian package named for a DLL in the map ("pattern package" lines).
mapped_package() {
  local name=${1,,} pattern package _
  [ -r "$windows_map" ] || return 1
  while read -r pattern package _; do
    [[ -z $pattern || $pattern == \#* ]] && continue
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    if [[ $name == ${pattern,,} ]]; then
      echo "$package"
      return 0
    fi
  done <"$windows_map"
  return 1
}

declare -A seen_dll=()

check_pe() {
  local file=$1 folder name beside package imports
  folder=$(dirname "$file")
  echo "$file"
  if ! imports=$(objdump -p "$file" 2>&1); then
    report unknown "$(basename "$file")" "objdump -p failed: $imports"
    return
  fi
  # The file itself, when it is a DLL the program ships.
  case ${file,,} in
    *.dll)
      if package=$(mapped_package "$(basename "$file")"); then
        judge_package "$package" "$(basename "$file")"
      else
        report unknown "$(basename "$file")" "no Debian package for it in $windows_map"
      fi
      ;;
  esac
  while read -r name; do
    windows_system_dll "$name" && continue
    beside=$(find "$folder" -maxdepth 1 -iname "$name" -print -quit)
    [ -n "$beside" ] || beside=$(find "$folder/.." -maxdepth 1 -iname "$name" -print -quit)
    if [ -n "$beside" ]; then
      beside=$(readlink -f "$beside")
      [ -n "${seen_dll[${beside,,}]:-}" ] && continue
      seen_dll[${beside,,}]=1
      check_pe "$beside"
    else
      report unknown "$name" "neither shipped with $(basename "$file") nor a Windows system DLL"
    fi
  done < <(sed -n 's/^[ \t]*DLL Name: //p' <<<"$imports")
}

if [ "$mode" = copyright ]; then
  for copyright in "$@"; do
    IFS=$'\t' read -r verdict licence < <(verdict_of "$copyright")
    report "$verdict" "$(basename "$(dirname "$copyright")")" "$licence"
  done
else
  for file in "$@"; do
    if [ ! -f "$file" ]; then
      echo "check-licences: no file $file" >&2
      exit 2
    fi
    case ${file,,} in
      *.deb) check_deb "$file" ;;
      *.exe | *.dll)
        real=$(readlink -f "$file")
        [ -n "${seen_dll[${real,,}]:-}" ] && continue
        seen_dll[${real,,}]=1
        check_pe "$file"
        ;;
      *) check_elf "$file" ;;
    esac
  done
fi

if ((failures)); then
  echo "check-licences: $failures librar$( ((failures == 1)) && echo y || echo ies) not shown to be licensed for a proprietary program (above)" >&2
  exit 1
fi
echo "check-licences: every library may be linked by a proprietary program"
