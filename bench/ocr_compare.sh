#!/usr/bin/env bash
# Runs our recognition benchmark and the Tesseract command-line tool (`tesseract IMAGE -`, its defaults)
# side by side on two sets of samples: the upright photo-like pages of the OCR samples and the same pages
# turned (their rotated/ folder: pixels stored turned with an EXIF orientation tag, and pages photographed
# sideways or upside down with none). For each set it prints, per image and overall, the character and
# word error rates (scored by the samples' score.py), the median time per image and the time ratio, and
# then our peak memory and whether the goals are met. Memory is also measured for one 12 MP phone photo
# (the largest colour JPEG of the samples of at least 12 MP), ours beside the command-line tool's, and for a run
# of 40 such photos through one process. Builds nothing: build the ocr_bench target first.
#
#   bench/ocr_compare.sh [BUILD_DIR]      (default BUILD_DIR: build)
#   OCR_SAMPLES=DIR  the samples folder (default: ../shared/ocr-samples next to the repo)
#   CORES=N          both sides run on the first N cores only (taskset -c 0-(N-1)), as on a smaller phone
#   ROUNDS=N         both sides run N times, taking turns, and each image's median time counts (default 1)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-build}"
[[ "$build" = /* ]] || build="$repo/$build"
bench="$build/bench/ocr_bench"
samples="${OCR_SAMPLES:-$repo/../shared/ocr-samples}"
score="$samples/score.py"
rounds="${ROUNDS:-1}"

[[ -x "$bench" ]] || { echo "no benchmark at $bench: build the ocr_bench target first" >&2; exit 1; }
[[ -f "$score" ]] || { echo "no score.py in $samples" >&2; exit 1; }
command -v tesseract >/dev/null || { echo "the tesseract command-line tool is not installed" >&2; exit 1; }
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }

pin=()
if [[ -n "${CORES:-}" ]]; then
  [[ "$CORES" =~ ^[1-9][0-9]*$ ]] || { echo "CORES must be a positive number" >&2; exit 1; }
  ((CORES <= $(nproc --all))) || { echo "CORES=$CORES: this machine has $(nproc --all) cores" >&2; exit 1; }
  command -v taskset >/dev/null || { echo "CORES needs taskset (util-linux)" >&2; exit 1; }
  pin=(taskset -c "0-$((CORES - 1))")
fi

shopt -s nullglob
sets=(upright "$samples")
[[ -d "$samples/rotated" ]] && sets+=(turned "$samples/rotated")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "# ours: $bench (one process a set, model loaded once)${CORES:+, cores 0-$((CORES - 1))}"
echo "# cli:  ${pin[*]:+${pin[*]} }tesseract IMAGE - (defaults, a new process per image)"
for ((i = 0; i < ${#sets[@]}; i += 2)); do
  name="${sets[i]}" dir="${sets[i + 1]}"
  images=("$dir"/*.png "$dir"/*.jpg)
  ((${#images[@]})) || { echo "no images in $dir" >&2; exit 1; }
  for ((round = 1; round <= rounds; round++)); do
    echo "# $name set, round $round: ours, then the command-line tool"
    "${pin[@]}" "$bench" "${images[@]}" >"$work/$name.ours.$round.log"
    python3 "$score" --set "$dir" --cmd "${pin[*]:+${pin[*]} }tesseract {img} - 2>/dev/null" \
      --json "$work/$name.cli.$round.json" >/dev/null
  done
  # Each recognised text goes to a file named after its image, for score.py to read back.
  mkdir -p "$work/$name.ours"
  awk -v dir="$work/$name.ours" '
      /^=== BEGIN / { path = substr($0, 11); n = split(path, parts, "/"); file = dir "/" parts[n] ".txt";
                      printf "" > file; inside = 1; next }
      /^=== END /   { inside = 0; close(file); next }
      inside        { print >> file }
  ' "$work/$name.ours.1.log"
  python3 "$score" --set "$dir" --cmd "cat $work/$name.ours/{name}.txt" --json "$work/$name.ours.json" >/dev/null
done

# The largest colour sample JPEG of at least 12 MP (of equal ones, the largest file: the most print), read
# from its frame header.
photo="$(python3 - "$samples" <<'PY'
import glob, os, struct, sys
def size(path):
    data = open(path, 'rb').read()
    at = 2
    while at + 9 < len(data):
        if data[at] != 0xFF:
            at += 1
            continue
        marker, length = data[at + 1], struct.unpack('>H', data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack('>HH', data[at + 5:at + 9])
            return width * height, data[at + 9]
        at += 2 + length
    return 0, 0
photos = [(size(p), os.path.getsize(p), p) for p in glob.glob(sys.argv[1] + '/*.jpg')]
best = max(((pixels, bytes, p) for (pixels, components), bytes, p in photos
            if pixels >= 12_000_000 and components == 3), default=None)
print(best[2] if best else '')
PY
)"
[[ -n "$photo" ]] || { echo "no colour JPEG of 12 MP or more in $samples" >&2; exit 1; }
echo "# one 12 MP photo, $(basename "$photo"): ours, then the command-line tool; then ours on 40 of it"
"${pin[@]}" "$bench" "$photo" >"$work/photo.ours.log"
"${pin[@]}" /usr/bin/env time -f '%M' -o "$work/photo.cli.kb" tesseract "$photo" - >/dev/null 2>&1
mapfile -t forty < <(for ((n = 0; n < 40; n++)); do echo "$photo"; done)
"${pin[@]}" "$bench" "${forty[@]}" >"$work/forty.ours.log"

python3 - "$work" "$rounds" "${sets[@]}" <<'PY'
import json, re, statistics, sys
work, rounds, sets = sys.argv[1], int(sys.argv[2]), sys.argv[3::2]

def ours_times(name):
    times = {}
    for r in range(1, rounds + 1):
        log = open('%s/%s.ours.%d.log' % (work, name, r)).read()
        for m in re.finditer(r'^=== TIME (.+) ([0-9.]+) ms', log, re.M):
            times.setdefault(m.group(1).rsplit('/', 1)[-1], []).append(float(m.group(2)))
    return {k: statistics.median(v) for k, v in times.items()}

def cli_times(name):
    times = {}
    for r in range(1, rounds + 1):
        for row in json.load(open('%s/%s.cli.%d.json' % (work, name, r)))['rows']:
            times.setdefault(row['image'], []).append(row['time_s'] * 1000)
    return {k: statistics.median(v) for k, v in times.items()}

def rate(edits, total):
    return 100.0 * edits / total if total else 0.0

def cer(row):
    return '%.2f' % rate(row['cedits'], row['tchars']) if row['tchars'] else '-(+%d)' % row['cedits']

results, peak = {}, 0.0
for name in sets:
    ours = {row['image']: row for row in json.load(open('%s/%s.ours.json' % (work, name)))['rows']}
    cli = {row['image']: row for row in json.load(open('%s/%s.cli.1.json' % (work, name)))['rows']}
    ours_ms, cli_ms = ours_times(name), cli_times(name)
    peak = max([peak] + [float(m) for m in re.findall(
        r'peak_rss_mb=([0-9.]+)', ''.join(open('%s/%s.ours.%d.log' % (work, name, r)).read()
                                          for r in range(1, rounds + 1)))])
    print()
    print('%s set' % name)
    print('%-36s %6s %9s %9s %9s %9s' % ('image', 'chars', 'CER ours', 'CER cli', 'ms ours', 'ms cli'))
    worse, spurious = [], []
    for image in sorted(cli):
        o, c = ours[image], cli[image]
        if o['cedits'] > c['cedits']:
            worse.append(image)
        if not o['tchars'] and o['cedits']:
            spurious.append(image)
        print('%-36s %6d %9s %9s %9.0f %9.0f%s' % (image, c['tchars'], cer(o), cer(c), ours_ms[image],
                                                   cli_ms[image], '  worse than cli' if image in worse else ''))
    totals = lambda rows, key: sum(r[key] for r in rows.values())
    result = dict(
        cer=rate(totals(ours, 'cedits'), totals(ours, 'tchars')),
        wer=rate(totals(ours, 'wedits'), totals(ours, 'twords')),
        cli_cer=rate(totals(cli, 'cedits'), totals(cli, 'tchars')),
        cli_wer=rate(totals(cli, 'wedits'), totals(cli, 'twords')),
        median=statistics.median(ours_ms.values()), cli_median=statistics.median(cli_ms.values()),
        worse=worse, spurious=spurious)
    result['ratio'] = result['median'] / result['cli_median'] if result['cli_median'] else float('nan')
    results[name] = result
    print('CER    ours %.2f%%  tesseract-cli %.2f%%   (WER ours %.2f%%, cli %.2f%%)'
          % (result['cer'], result['cli_cer'], result['wer'], result['cli_wer']))
    print('median ours %.0f ms  tesseract-cli %.0f ms  ratio %.2f'
          % (result['median'], result['cli_median'], result['ratio']))

print()
print('peak memory ours %.0f MB over both sets' % peak)
peak_of = lambda log: float(re.search(r'peak_rss_mb=([0-9.]+)', open('%s/%s' % (work, log)).read()).group(1))
photo, forty = peak_of('photo.ours.log'), peak_of('forty.ours.log')
cli_photo = float(open('%s/photo.cli.kb' % work).read().split()[-1]) / 1024
print('peak memory, one 12 MP photo: ours %.0f MB  tesseract-cli %.0f MB;  40 photos in one run: ours %.0f MB'
      % (photo, cli_photo, forty))
goals = []
for name, r in results.items():
    goals.append(('%s: no image worse than the cli' % name, not r['worse']))
    goals.append(('%s: no text from a page without any' % name, not r['spurious']))
    goals.append(('%s: time ratio <= 0.35' % name, r['ratio'] <= 0.35))
if 'upright' in results and 'turned' in results:
    gap = results['turned']['cer'] - results['upright']['cer']
    goals.append(('turned CER within 0.3 points of upright (%+.2f)' % gap, gap <= 0.3))
goals.append(('peak memory < 400 MB', peak < 400))
goals.append(('one 12 MP photo <= 120 MB', photo <= 120))
goals.append(('40 photos in one run <= 200 MB', forty <= 200))
for text, met in goals:
    print('goal %-52s %s' % (text, 'met' if met else 'MISSED'))
PY
