"""LZW as PDF writes it (EarlyChange 1), for data that ends in a long repetition of a unit of a few bytes.

Once the table is full it is kept, as readers do, so that each code stands for thousands of bytes: a chain of such
stages gives terabytes from kilobytes, and is written in seconds without the data being made."""

class Bits:
    def __init__(self):
        self.out = bytearray(); self.acc = 0; self.n = 0
    def put(self, code, width):
        self.acc = (self.acc << width) | code; self.n += width
        while self.n >= 8:
            self.n -= 8; self.out.append((self.acc >> self.n) & 0xFF)
        self.acc &= (1 << self.n) - 1
    def bytes(self):
        return bytes(self.out) + (bytes([(self.acc << (8 - self.n)) & 0xFF]) if self.n else b'')

def width(next_free):
    """The width of the next code, as a reader with EarlyChange 1 reads it."""
    return min(next_free.bit_length(), 12)

def encode(head, unit=b'', units=0):
    """head followed by `units` copies of `unit`; the codes stop with the data, without an end code."""
    table = {bytes([i]): i for i in range(256)}
    nxt = 258
    w = Bits(); w.put(256, 9)
    cur = b''
    def emit(code):
        w.put(code, width(nxt))
    def step(b):
        nonlocal cur, nxt
        c = cur + bytes([b])
        if c in table: cur = c; return
        emit(table[cur])
        if nxt < 4096: table[c] = nxt; nxt += 1
        cur = bytes([b])
    for b in head: step(b)
    if head and units:  # The repetition starts with a table of its own.
        emit(table[cur]); emit(256)
        table = {bytes([i]): i for i in range(256)}; nxt = 258; cur = b''
    total = len(unit) * units; pos = 0  # position in the repeated part
    while pos < total and nxt < 4096:
        step(unit[pos % len(unit)]); pos += 1
    if pos < total:
        # The table is frozen: finish the current match, then greedy matches repeat with the phase.
        while pos < total:
            c = cur + bytes([unit[pos % len(unit)]])
            if c not in table: break
            cur = c; pos += 1
        emit(table[cur]); cur = b''
        seen = {}; codes = []
        def longest(phase):
            s = b''
            while True:
                c = s + bytes([unit[(phase + len(s)) % len(unit)]])
                if c in table and len(c) < 5000: s = c
                else: return s
        phase = pos % len(unit)
        while phase not in seen:
            seen[phase] = len(codes); m = longest(phase); codes.append(m); phase = (phase + len(m)) % len(unit)
        lead, cycle = codes[:seen[phase]], codes[seen[phase]:]
        for m in lead:
            if pos + len(m) > total: break
            emit(table[m]); pos += len(m)
        span = sum(len(m) for m in cycle)
        reps = (total - pos) // span
        wd = width(nxt); cc = [table[m] for m in cycle]
        for c in cc: w.put(c, wd)  # The head's last bits go out with one cycle.
        reps -= 1
        state = (w.n, w.acc); mark = len(w.out); per = 0
        while True:
            for c in cc: w.put(c, wd)
            per += 1
            if (w.n, w.acc) == state: break
        block = bytes(w.out[mark:]); reps -= per
        return bytes(w.out[:mark]), block, reps // per + 1
    while pos < total: step(unit[pos % len(unit)]); pos += 1
    if cur: emit(table[cur])
    return w.bytes(), b'', 0

def chain(stages, run_byte=b' ', run=10**9):
    """The data of `stages` LZW stages over `run` copies of run_byte, the outermost last."""
    head, unit, units = b'', run_byte, run
    for _ in range(stages):
        head, unit, units = encode(head, unit, units)
    return head + unit * units
