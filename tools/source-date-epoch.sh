# shellcheck shell=sh
# Sourced, never run, by the scripts that make the downloads (tools/dist.sh,
# tools/msi/make-msi.sh): every time they write into a download is this one,
# so that the same commit gives the same bytes, and every file they put in
# one has the same permissions. Expects $root, the checkout.
#
# SOURCE_DATE_EPOCH when set, else the last commit's time, else 1980-01-01,
# the first time a zip entry can hold, for sources outside git.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # shellcheck disable=SC2154 # root is the caller's
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)
fi
export SOURCE_DATE_EPOCH

# pin_file FILE: the download's permissions and time, whoever built it and
# with whatever umask.
pin_file() {
    chmod 0644 "$1"
    touch -d "@$SOURCE_DATE_EPOCH" "$1"
}
