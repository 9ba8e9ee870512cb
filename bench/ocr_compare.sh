#!/usr/bin/env bash
# Runs our recognition benchmark and the Tesseract command-line tool (`tesseract IMAGE -`, its defaults)
# on the OCR samples in the same run, and prints, side by side, the character error rate of each (scored
# by the samples' score.py), the median time per image, the time ratio and our peak memory.
# Builds nothing: build the ocr_bench target first.
#
#   bench/ocr_compare.sh [BUILD_DIR]      (default BUILD_DIR: build)
#   OCR_SAMPLES=DIR overrides the samples folder (default: ../shared/ocr-samples next to the repo).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-build}"
[[ "$build" = /* ]] || build="$repo/$build"
bench="$build/bench/ocr_bench"
samples="${OCR_SAMPLES:-$repo/../shared/ocr-samples}"
score="$samples/score.py"

[[ -x "$bench" ]] || { echo "no benchmark at $bench: build the ocr_bench target first" >&2; exit 1; }
[[ -f "$score" ]] || { echo "no score.py in $samples" >&2; exit 1; }
command -v tesseract >/dev/null || { echo "the tesseract command-line tool is not installed" >&2; exit 1; }

shopt -s nullglob
images=("$samples"/*.png "$samples"/*.jpg)
((${#images[@]})) || { echo "no images in $samples" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "# ours: $bench (one process, model loaded once)"
"$bench" "${images[@]}" >"$work/ours.log"
# Each recognised text goes to a file named after its image, for score.py to read back.
mkdir -p "$work/ours"
awk -v dir="$work/ours" '
    /^=== BEGIN / { path = substr($0, 11); n = split(path, parts, "/"); file = dir "/" parts[n] ".txt";
                    printf "" > file; inside = 1; next }
    /^=== END /   { inside = 0; close(file); next }
    inside        { print >> file }
' "$work/ours.log"

echo "# scoring ours"
python3 "$score" --set "$samples" --cmd "cat $work/ours/{name}.txt" >"$work/ours.score"
echo "# running and scoring: tesseract IMAGE - (defaults, a new process per image)"
python3 "$score" --set "$samples" >"$work/cli.score"

python3 - "$work/ours.log" "$work/ours.score" "$work/cli.score" <<'PY'
import re, statistics, sys
log, ours_score, cli_score = (open(p).read() for p in sys.argv[1:4])
ours_ms = {m.group(1).rsplit('/', 1)[-1]: float(m.group(2))
           for m in re.finditer(r'^=== TIME (.+) ([0-9.]+) ms', log, re.M)}
summary = re.search(r'^=== SUMMARY .*$', log, re.M).group(0)
peak = float(re.search(r'peak_rss_mb=([0-9.]+)', summary).group(1))

def rows(text):
    out = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) >= 6 and re.match(r'.+\.(png|jpg|jpeg|tif|tiff)$', parts[0]):
            out[parts[0]] = (parts[1], parts[3], float(parts[5]))
    return out

def overall(text):
    return re.search(r'^CER=([0-9.]+)% WER=([0-9.]+)% median_s=([0-9.]+)', text, re.M).groups()

ours, cli = rows(ours_score), rows(cli_score)
print('%-30s %6s %9s %9s %9s %9s' % ('image', 'chars', 'CER ours', 'CER cli', 'ms ours', 'ms cli'))
for name in sorted(cli):
    chars, cli_cer, cli_s = cli[name]
    print('%-30s %6s %9s %9s %9.0f %9.0f' % (name, chars, ours.get(name, ('', '?'))[1], cli_cer,
                                              ours_ms.get(name, float('nan')), cli_s * 1000))
ours_cer, ours_wer, _ = overall(ours_score)
cli_cer, cli_wer, cli_median_s = overall(cli_score)
ours_median = statistics.median(ours_ms.values())
cli_median = float(cli_median_s) * 1000
ratio = ours_median / cli_median if cli_median else float('nan')
print()
print('CER    ours %s%%  tesseract-cli %s%%   (WER ours %s%%, cli %s%%)' % (ours_cer, cli_cer, ours_wer, cli_wer))
print('median ours %.0f ms  tesseract-cli %.0f ms  ratio %.2f (goal <= 0.50)' % (ours_median, cli_median, ratio))
print('peak memory ours %.0f MB (goal < 400 MB)' % peak)
print('goals: CER %s, time %s, memory %s' % (
    'met' if float(ours_cer) <= float(cli_cer) else 'MISSED',
    'met' if ratio <= 0.5 else 'MISSED',
    'met' if peak < 400 else 'MISSED'))
PY
