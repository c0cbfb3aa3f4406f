# Sourced by the tests that are shell scripts.

# Polls a command (up to 15 s) until it succeeds.
wait_for() {
    local tries=150
    until "$@"; do
        ((--tries)) || return 1
        sleep 0.1
    done
}
