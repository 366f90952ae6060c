#!/usr/bin/env bash
# scripts/setup against a stand-in apt-get: it waits while another package manager holds the lock,
# gives up with a clear message once its wait is over, and stops at once on any other failure.
set -euo pipefail
setup="$(cd "$(dirname "$0")/../.." && pwd)/scripts/setup"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stand-ins: every package but one is installed; apt-get fails as long as "$work/locked-calls" says,
# with the message of $work/failure, and logs each call.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[ "${!#}" = "clang" ] && exit 1
printf 'ii '
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
dir=$(dirname "$0")/..
echo "$*" >>"$dir/calls"
left=$(cat "$dir/locked-calls")
if [ "$left" -gt 0 ]; then
  echo $((left - 1)) >"$dir/locked-calls"
  cat "$dir/failure" >&2
  exit 100
fi
STUB
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

lock_message="E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)"
failures=0
run_case() {  # name, locked calls, failure message, wait, expected exit code, expected calls, expected words
  local name=$1 code=0
  echo "$2" >"$work/locked-calls"
  echo "$3" >"$work/failure"
  : >"$work/calls"
  PATH="$work/bin:$PATH" THROWLINE_SETUP_LOCK_WAIT=$4 "$setup" >"$work/out" 2>&1 || code=$?
  local calls
  calls=$(wc -l <"$work/calls")
  if [ "$code" -ne "$5" ] || [ "$calls" -ne "$6" ] || ! grep -q "$7" "$work/out"; then
    echo "FAIL $name: exit $code (expected $5), $calls apt-get calls (expected $6), output:"
    cat "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

run_case "waits while the lock is held" 1 "$lock_message" 60 0 3 "waiting for it"
run_case "gives up once the wait is over" 1000 "$lock_message" 0 1 1 "still holds the lock after 0 s"
run_case "stops at once on another failure" 1 "E: Unable to locate package clang" 60 1 1 "Unable to locate"
[ "$failures" -eq 0 ]
