#!/usr/bin/env python3
"""The fair deal worked out apart from the game's code, with hashlib alone, and held to what
`velmora verify` prints: the fingerprint, both hands, the upcard and the stock, for fixed seeds
and for the round seeds a run given --seed derives. Usage: fair_deal_model.py VELMORA_BINARY"""
import hashlib
import subprocess
import sys

RANKS = {1: "A", 11: "J", 12: "Q", 13: "K"}


def name(card):
    suit, rank = card
    return RANKS.get(rank, str(rank)) + "CDHS"[suit - 1]


def words(seed):
    block = 0
    while True:
        digest = hashlib.sha256(seed + block.to_bytes(8, "big")).digest()
        for i in range(0, 32, 4):
            yield int.from_bytes(digest[i:i + 4], "big")
        block += 1


def deck(seed):
    stream = words(seed)

    def below(n):
        limit = (2**32 // n) * n
        while True:
            w = next(stream)
            if w < limit:
                return w % n

    cards = [(suit, rank) for suit in range(1, 5) for rank in range(1, 14)]
    for i in range(51, 0, -1):  # Sattolo: j is never i
        j = below(i)
        cards[i], cards[j] = cards[j], cards[i]
    return cards


def derived(run_seed, round_index):
    return hashlib.sha256(f"velmora-deal{run_seed}:{round_index}".encode()).digest()[:16]


def expected(seed):
    cards = [name(c) for c in deck(seed)]
    return {
        "fingerprint": hashlib.sha256(seed).hexdigest(),
        "first hand": " ".join(cards[0:20:2]),
        "second hand": " ".join(cards[1:20:2]),
        "upcard": cards[20],
        "stock": " ".join(cards[21:]),
    }


def printed(binary, text):
    out = subprocess.run([binary, "verify", text], capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    got = {}
    for i, line in enumerate(lines):
        for key in ("fingerprint", "first hand", "second hand", "upcard"):
            if line.startswith(key):
                got[key] = line.split(")")[-1].strip() if "(" in line and key != "fingerprint" else line.split()[1]
        if line.startswith("stock"):
            got["stock"] = lines[i + 1].strip()
    return got


def main():
    binary = sys.argv[1]
    seeds = [bytes.fromhex("00112233445566778899aabbccddeeff"), bytes(16), bytes([255] * 16)]
    seeds += [derived(run, r) for run in (1, 3, 42) for r in (0, 1, 7)]
    faults = 0
    for seed in seeds:
        want, got = expected(seed), printed(binary, seed.hex())
        for key in want:
            if got.get(key) != want[key]:
                faults += 1
                print(f"{seed.hex()} {key}: verify says {got.get(key)!r}, the model {want[key]!r}")
    # The same seed in capitals is the same deal; anything else is refused with status 2.
    if printed(binary, seeds[0].hex().upper()) != expected(seeds[0]):
        faults += 1
        print("a seed in capitals deals differently")
    for bad in ("", "00112233", "00112233445566778899aabbccddeeffaa", "x" * 32):
        status = subprocess.run([binary, "verify", bad], capture_output=True).returncode
        if status != 2:
            faults += 1
            print(f"verify {bad!r} exits {status}, not 2")
    print(f"{len(seeds)} seeds, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
