#!/usr/bin/env python3
"""Flips, one copy at a time, every bit of the bytes that give an Access-format file its structure, has the source
reader copy each copy, and counts how the reader took it: refused as damaged, refused otherwise, read as the sound
file, or read differently without a word, where columns that the reader could not read and names are counted apart; or
whether the copy stopped the reader. The last of the reads, and every stop, are listed with the place of their bit,
for a look at each. It ends with 1 when a copy stopped the reader.

usage: damage_sweep.py READER SAMPLE... [--jobs 3] [--share FRACTION [--seed N]] [--timeout SECONDS] [--list FILE]

The bytes are those of the header; of the definitions of the catalog and of the user tables, up to their columns,
with the kinds, numbers, places, flags and sizes of these and the lengths of their names; of the count and offsets of
rows of each page of those tables and of long values; of each row's count of columns, Null marks and offsets of its
values; and of the place of the next part of a long value that goes on over further rows. A row's values, those of a
long value that one row holds, and the letters of a name are not flipped, as no check can tell a changed value from
another that was stored, and nor are the tables that the reader never reads.

A copy that stops the reader is a fault, whatever the program then tells its user, and each is listed on a line of its
own: one that ends it by a signal, or with a code that no refusal gives; one that keeps it busy for longer than the
timeout (10 s unless told, where the samples read in well under a second); and one whose reader holds more memory at
its peak than the program lets it hold (256 MiB and 4 bytes for each of the file's), which runs in a circle or without
a bound. Its reader may hold four times that before its allocations fail, so that a runaway shows by its peak rather
than as whatever its failing allocation ends in. A reader built with the address sanitizer keeps to no such bound.
"""

import argparse
import collections
import concurrent.futures
import hashlib
import multiprocessing
import os
import random
import resource
import select
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

DATA_PAGE = 1
DEFINITION_PAGE = 2
LONG_VALUES = struct.unpack("<I", b"LVAL")[0]
# The type of the copy's columns whose values the reader could not tell, and which the importers name to the user.
UNREAD = "UNREAD"
# The memory that the program lets the reader hold for its data: a part for itself, and a part for each byte of the file.
READER_MEMORY = 256 << 20
READER_MEMORY_PER_BYTE = 4
# How far beyond that bound the reader may go here before its allocations fail.
MEMORY_HEADROOM = 4
# The ways in which a copy stops the reader, each a fault.
STOPPED_BY_SIGNAL = "stopped by a signal"
STOPPED_WITH_CODE = "stopped with an unknown code"
STOPPED_BY_TIME = "stopped: ran too long"
STOPPED_BY_MEMORY = "stopped: beyond the memory bound"
STOPS = (STOPPED_BY_SIGNAL, STOPPED_WITH_CODE, STOPPED_BY_TIME, STOPPED_BY_MEMORY)


class Format:
    def __init__(self, version):
        self.jet3 = version == 0
        self.page = 2048 if self.jet3 else 4096
        self.row_count = 8 if self.jet3 else 12
        self.num_var_cols = 23 if self.jet3 else 43
        self.num_cols = 25 if self.jet3 else 45
        self.num_real_idx = 31 if self.jet3 else 51
        self.cols_start = 43 if self.jet3 else 63
        self.real_idx_entry = 8 if self.jet3 else 12
        self.col_entry = 18 if self.jet3 else 25
        self.name_length = 1 if self.jet3 else 2
        # Of a column's definition: its kind, number, place among the varying ones, place in the row, flags, offset
        # among the fixed ones and size.
        self.column_fields = ([0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17] if self.jet3
                              else [0, 5, 6, 7, 8, 9, 10, 15, 16, 21, 22, 23, 24])
        # Jet 3 has no byte of further flags, so its offset among the fixed columns follows the flags at once.
        self.fixed_offset_at = 14 if self.jet3 else 21


def number(data, at, size):
    return int.from_bytes(data[at:at + size], "little")


def definition_places(data, fmt, page):
    """The file offsets of a table's definition, which may go on over further pages, each named by the one before."""
    places = []
    start = 0
    seen = set()
    while page and page not in seen and (page + 1) * fmt.page <= len(data):
        seen.add(page)
        base = page * fmt.page
        places.extend(range(base + start, base + fmt.page))
        page = number(data, base + 4, 4)
        start = 8
    return places


def definition_bytes(data, fmt, page):
    """The places of a definition's bytes up to its columns' names, and of the lengths of those names, and its count of
    varying columns."""
    places = definition_places(data, fmt, page)
    logical = bytes(data[at] for at in places)
    columns = number(logical, fmt.num_cols, 2)
    variables = number(logical, fmt.num_var_cols, 2)
    first = fmt.cols_start + number(logical, fmt.num_real_idx, 4) * fmt.real_idx_entry
    end = first + columns * fmt.col_entry
    chosen = list(range(min(first, len(places))))
    for column in range(columns):
        entry = first + column * fmt.col_entry
        chosen.extend(at for at in (entry + field for field in fmt.column_fields) if at < len(places))
    for _ in range(columns):
        if end + fmt.name_length > len(logical):
            break
        chosen.extend(range(end, end + fmt.name_length))
        end += fmt.name_length + number(logical, end, fmt.name_length)
    return [places[at] for at in chosen], variables


def columns_of(data, fmt, page):
    """A table's columns by name: number, whether fixed, offset among the fixed ones, and place among the varying."""
    places = definition_places(data, fmt, page)
    logical = bytes(data[at] for at in places)
    count = number(logical, fmt.num_cols, 2)
    first = fmt.cols_start + number(logical, fmt.num_real_idx, 4) * fmt.real_idx_entry
    name = first + count * fmt.col_entry
    columns = {}
    for index in range(count):
        entry = logical[first + index * fmt.col_entry:first + (index + 1) * fmt.col_entry]
        length = number(logical, name, fmt.name_length)
        text = logical[name + fmt.name_length:name + fmt.name_length + length]
        name += fmt.name_length + length
        text = text.decode("latin-1" if fmt.jet3 else "utf-16-le", "replace")
        fields = fmt.column_fields
        columns[text] = {"kind": entry[fields[0]], "number": number(entry, fields[1], 2),
                         "variable": number(entry, fields[3], 2), "fixed": entry[fields[7]] & 1,
                         "offset": number(entry, fmt.fixed_offset_at, 2)}
    return columns


def read_tables(data, fmt):
    """The definitions that the reader reads: the catalog's and those of the user tables that it names."""
    catalog = 2
    columns = columns_of(data, fmt, catalog)
    count_size = 1 if fmt.jet3 else 2
    tables = {catalog}
    for page in range(1, len(data) // fmt.page):
        base = page * fmt.page
        if data[base] != DATA_PAGE or number(data, base + 4, 4) != catalog:
            continue
        count = number(data, base + fmt.row_count, 2)
        offsets = [number(data, base + fmt.row_count + 2 + 2 * index, 2) for index in range(count)]
        for index in range(count):
            if offsets[index] & 0xc000:
                continue
            start, end = row_places(fmt, base, count, index, offsets)
            fixed = lambda name, size: number(data, start + count_size + columns[name]["offset"], size)
            if fixed("Type", 2) == 1 and fixed("Flags", 4) & 0x80000002 == 0:
                tables.add(fixed("Id", 4) & 0xffffff)
    return tables


def row_places(fmt, base, count, index, offsets):
    start = offsets[index] & 0x1fff
    end = fmt.page if index == 0 else offsets[index - 1] & 0x1fff
    return base + start, base + end


def variable_offsets(data, fmt, start, end, marks):
    """The place of a row's count of values of varying length, the places of the offsets of those values and of
    their end, the first value's first, and the offsets in the row, as the reader finds them."""
    if not fmt.jet3:
        tail = end - marks - 2
        variables = number(data, tail, 2)
        places = [tail - 2 * (variable + 1) for variable in range(variables + 1)]
        return tail, places, [number(data, at, 2) for at in places]
    tail = end - marks - 1
    variables = data[tail]
    # A byte for each 256 bytes of the row lies between the count and the offsets, each naming the first value beyond
    # the next multiple of 256; the last may name none.
    jumps = (end - start - 1) // 256
    first = tail - jumps - 1
    places = [first - variable for variable in range(variables + 1)]
    if (first - variables - start) // 256 < jumps:
        jumps -= 1
    offsets = []
    passed = 0
    for variable, at in enumerate(places):
        while passed < jumps and variable == data[tail - 1 - passed]:
            passed += 1
        offsets.append(data[at] + 256 * passed)
    return tail, places, offsets


def rows_of(data, fmt, page):
    """The rows of a data page that hold their values there, each as its start and end in the file."""
    base = page * fmt.page
    count = number(data, base + fmt.row_count, 2)
    offsets = [number(data, base + fmt.row_count + 2 + 2 * index, 2) for index in range(count)]
    for index in range(min(count, (fmt.page - fmt.row_count - 2) // 2)):
        if offsets[index] & 0x4000:
            continue
        start, end = row_places(fmt, base, count, index, offsets)
        if base <= start < end <= base + fmt.page:
            yield index, start, end


def chained_long_values(data, fmt, definitions):
    """The rows of long values that go on in another, as (page, row): only those begin with where the next lies. A long
    value kept in one row begins with its first byte."""
    long_kinds = (0x0b, 0x0c)
    in_row, in_one_row = 0x80000000, 0x40000000
    longs = {page: [column["variable"] for column in columns_of(data, fmt, page).values()
                    if column["kind"] in long_kinds and not column["fixed"]]
             for page in definitions}
    chained = set()
    for page in range(1, len(data) // fmt.page):
        base = page * fmt.page
        owner = number(data, base + 4, 4)
        if data[base] != DATA_PAGE or not longs.get(owner):
            continue
        for _, start, end in rows_of(data, fmt, page):
            marks = (number(data, start, 1 if fmt.jet3 else 2) + 7) // 8
            _, places, offsets = variable_offsets(data, fmt, start, end, marks)
            if min(places, default=start) < start:
                continue
            for variable in longs[owner]:
                if variable + 1 >= len(offsets) or offsets[variable + 1] - offsets[variable] < 12:
                    continue
                reference = start + offsets[variable]
                if number(data, reference, 4) & (in_row | in_one_row):
                    continue
                pointer = number(data, reference + 4, 4)
                while pointer and (pointer >> 8, pointer & 0xff) not in chained:
                    at = (pointer >> 8, pointer & 0xff)
                    lval = at[0] * fmt.page
                    if lval + fmt.page > len(data) or number(data, lval + 4, 4) != LONG_VALUES:
                        break
                    found = {index: row_start for index, row_start, _ in rows_of(data, fmt, at[0])}
                    if at[1] not in found:
                        break
                    chained.add(at)
                    pointer = number(data, found[at[1]], 4)
    return chained


def structure_of(data):
    """The file offsets of the bytes that give the file its structure, each with what it belongs to."""
    fmt = Format(data[0x14])
    regions = {}

    class Chosen:
        def __init__(self):
            self.region = "header"

        def update(self, places):
            for at in places:
                regions.setdefault(at, self.region)

        def add(self, at):
            regions.setdefault(at, self.region)

    chosen = Chosen()
    chosen.update(range(0, 0x80))
    pages = len(data) // fmt.page
    definitions = {}
    for page in sorted(read_tables(data, fmt)):
        if data[page * fmt.page] == DEFINITION_PAGE:
            try:
                places, variables = definition_bytes(data, fmt, page)
            except IndexError:
                continue
            chosen.region = f"definition {page}"
            chosen.update(places)
            definitions[page] = variables
    chained = chained_long_values(data, fmt, definitions)
    for page in range(1, pages):
        base = page * fmt.page
        if data[base] != DATA_PAGE:
            continue
        owner = number(data, base + 4, 4)
        # The pages of tables that the reader never reads, and those that hold the maps of a table's pages.
        if owner not in definitions and owner != LONG_VALUES:
            continue
        count = number(data, base + fmt.row_count, 2)
        header_end = min(base + fmt.row_count + 2 + 2 * count, base + fmt.page)
        kind = "long values" if owner == LONG_VALUES else f"of {owner}"
        chosen.region = f"page {page} {kind}: its rows' offsets"
        chosen.update(range(base, header_end))
        for index, start, end in rows_of(data, fmt, page):
            chosen.region = f"page {page} {kind}: row {index}"
            if owner == LONG_VALUES:
                if (page, index) in chained:
                    chosen.update(range(start, min(start + 4, end)))
                continue
            if owner not in definitions:
                continue
            count_size = 1 if fmt.jet3 else 2
            columns = number(data, start, count_size)
            chosen.update(range(start, start + count_size))
            marks = (columns + 7) // 8
            chosen.update(range(max(start, end - marks), end))
            if definitions[owner] == 0:
                continue
            tail, places, _ = variable_offsets(data, fmt, start, end, marks)
            # The count, the bytes that name the values beyond each 256 bytes, and the offsets.
            chosen.update(range(max(start, min(places, default=tail)), tail + (1 if fmt.jet3 else 2)))
    return {at: region for at, region in sorted(regions.items()) if at < len(data)}


def memory_bound(source):
    return READER_MEMORY + READER_MEMORY_PER_BYTE * os.path.getsize(source)


def run(command, timeout, memory):
    """Runs a reader to its end, or until the timeout: its exit status, its peak of memory in bytes, whether it ran
    out of time, its time and its output."""
    def confine():
        resource.setrlimit(resource.RLIMIT_DATA, (memory, memory))

    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
        started = time.monotonic()
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output, stderr=errors,
                                   preexec_fn=confine)
        ended = os.pidfd_open(process.pid)
        try:
            late = not select.select([ended], [], [], timeout)[0]
            if late:
                # It is not yet waited for, so its number is still its own.
                os.kill(process.pid, signal.SIGKILL)
            _, status, usage = os.wait4(process.pid, 0)
        finally:
            os.close(ended)
        process.returncode = os.waitstatus_to_exitcode(status)
        seconds = time.monotonic() - started
        output.seek(0)
        errors.seek(0)
        return process.returncode, usage.ru_maxrss * 1024, late, seconds, output.read(), errors.read()


def last_line(text):
    lines = text.decode("utf-8", "replace").strip().splitlines()
    return lines[-1] if lines else ""


def read(reader, source, folder, timeout):
    """How the reader took a file: a refusal with its last line, a stop with what stopped it, or a read with a digest
    of the copy that it made; and the reader's time and peak of memory."""
    copy = os.path.join(folder, os.path.basename(source) + ".copy")
    if os.path.exists(copy):
        os.remove(copy)
    bound = memory_bound(source)
    code, peak, late, seconds, output, errors = run([reader, source, copy], timeout, MEMORY_HEADROOM * bound)
    cost = (seconds, peak)
    if peak > bound:
        return STOPPED_BY_MEMORY, f"held {peak >> 20} MiB, beyond {bound >> 20} MiB", cost
    if late:
        return STOPPED_BY_TIME, f"ran for {timeout:g} s", cost
    if code < 0:
        try:
            name = f" ({signal.Signals(-code).name})"
        except ValueError:
            name = ""
        said = last_line(errors)
        return STOPPED_BY_SIGNAL, f"signal {-code}{name}" + (f": {said}" if said else ""), cost
    if code not in (0, 1):
        return STOPPED_WITH_CODE, f"exit {code}", cost
    if code == 1:
        return "refused", last_line(output) or "exit 1 without a reason", cost
    digest = hashlib.sha256()
    unread = set()
    with sqlite3.connect(copy) as database:
        for name, sql in database.execute("SELECT name, sql FROM sqlite_master ORDER BY rowid"):
            digest.update(repr((name, sql)).encode())
            for row in database.execute(f'SELECT * FROM "{name}" ORDER BY rowid'):
                digest.update(repr(row).encode())
            unread.update((name, column[1]) for column in database.execute(f'PRAGMA table_info("{name}")')
                          if column[2] == UNREAD)
    os.remove(copy)
    return "read", (digest.hexdigest(), frozenset(unread)), cost


_worker = {}


def _start_worker(reader, sound, data, folder, timeout):
    """Each worker process keeps the sample, so that a copy costs no more than its flipped bit to hand over."""
    _worker.update(reader=reader, sound=sound, data=data, folder=folder, timeout=timeout)


def sweep_at(offset, bit):
    worker = _worker
    return sweep_one(worker["reader"], worker["sound"], worker["data"], offset, bit, worker["folder"],
                     worker["timeout"])


def sweep_one(reader, sound, data, offset, bit, folder, timeout):
    """How the reader took the copy with one bit flipped, and what it said or what stopped it."""
    damaged = bytearray(data)
    damaged[offset] ^= 1 << bit
    source = os.path.join(folder, f"{offset}-{bit}.mdb")
    with open(source, "wb") as file:
        file.write(damaged)
    try:
        outcome, detail, _ = read(reader, source, folder, timeout)
    finally:
        os.remove(source)
    if outcome in STOPS:
        return outcome, detail
    if outcome == "refused":
        return ("refused as damaged" if "damaged" in detail else "refused otherwise"), detail
    if detail == sound:
        return "read the same", ""
    if detail[1] - sound[1]:
        return "read with unreadable columns named", ""
    return "read differently unsaid", ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("reader")
    parser.add_argument("samples", nargs="+")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--share", type=float, default=1.0,
                        help="the share of each sample's copies to read, chosen at random (all unless told)")
    parser.add_argument("--seed", type=int, default=0, help="the seed of that choice, so that a sweep can be repeated")
    parser.add_argument("--timeout", type=float, default=10.0, help="the seconds that a copy may keep the reader")
    parser.add_argument("--list", help="where to write the copies that were read differently without a word, and "
                        "those that stopped the reader")
    arguments = parser.parse_args()

    fresh = multiprocessing.get_context("spawn")
    totals = collections.Counter()
    refusals = collections.Counter()
    unsaid = []
    stops = []
    with tempfile.TemporaryDirectory() as folder:
        for sample in arguments.samples:
            name = os.path.basename(sample)
            data = open(sample, "rb").read()
            # A process's peak of memory counts that of the process that started it, whose memory it holds until
            # it becomes the reader: each reader is started by a worker that starts afresh and holds little.
            with concurrent.futures.ProcessPoolExecutor(1, mp_context=fresh) as one:
                outcome, sound, (seconds, peak) = one.submit(read, arguments.reader, sample, folder,
                                                             arguments.timeout).result()
            if outcome != "read":
                print(f"{name}: the sound file is not read: {outcome}: {sound}", file=sys.stderr)
                continue
            print(f"{name}: the sound file is read in {seconds:.2f} s, holding {peak >> 20} MiB at the peak",
                  file=sys.stderr)
            offsets = structure_of(data)
            copies = [(offset, bit) for offset in offsets for bit in range(8)]
            if arguments.share < 1:
                chosen = random.Random(arguments.seed).sample(copies, round(arguments.share * len(copies)))
                copies = sorted(chosen)
            counts = collections.Counter()
            with concurrent.futures.ProcessPoolExecutor(
                    arguments.jobs, mp_context=fresh, initializer=_start_worker,
                    initargs=(arguments.reader, sound, data, folder, arguments.timeout)) as pool:
                futures = {pool.submit(sweep_at, offset, bit): (offset, bit) for offset, bit in copies}
                for done, future in enumerate(concurrent.futures.as_completed(futures)):
                    if done % 5000 == 0:
                        print(f"{name}: {done} of {len(futures)}", file=sys.stderr, flush=True)
                    kind, detail = future.result()
                    counts[kind] += 1
                    offset, bit = futures[future]
                    if kind in STOPS:
                        stops.append((kind, name, offset, bit, offsets[offset], detail))
                    elif detail:
                        refusals[detail] += 1
                    if kind == "read differently unsaid":
                        unsaid.append((name, offset, bit, offsets[offset]))
            print(f"{name}: {len(offsets)} bytes, {len(copies)} of {8 * len(offsets)} copies: {dict(counts)}")
            totals.update(counts)
    print(f"all: {sum(totals.values())} copies: {dict(totals)}")
    for detail, count in refusals.most_common():
        print(f"  {count:6}  {detail}")
    faults = sum(totals[kind] for kind in STOPS)
    print(f"{faults} {'copy' if faults == 1 else 'copies'} stopped the reader" + (":" if faults else "."))
    for kind, name, offset, bit, region, detail in sorted(stops):
        print(f"  {kind}: {name} byte {offset} bit {bit} ({region}): {detail}")
    if arguments.list:
        with open(arguments.list, "w") as file:
            for name, offset, bit, region in sorted(unsaid):
                file.write(f"{name} {offset} {bit} {region}\n")
            for kind, name, offset, bit, region, detail in sorted(stops):
                file.write(f"{name} {offset} {bit} {region} ({kind}: {detail})\n")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
