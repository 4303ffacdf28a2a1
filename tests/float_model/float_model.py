"""A second reading of the float page, in plain Python with exact Fractions.

It knows the formats, correct rounding with the five flags, the operations, the texts, the
reading of numbers, the expressions and the page's keys, and answers each key with the trace
line the page should print. It is slow and simple on purpose: every value is a bit pattern,
every computation is exact and rounded once, so that it can judge the page it is compared with.
"""

from decimal import Decimal
from fractions import Fraction
import math
import re
import struct
import sys

# Nesting goes 256 deep, a few Python frames for each level.
sys.setrecursionlimit(max(sys.getrecursionlimit(), 5000))

FLAGS = ("invalid", "divbyzero", "overflow", "underflow", "inexact")
MODES = ("rne", "rna", "rtz", "rup", "rdn")


# --- Formats -------------------------------------------------------------------------------------

class Format:
    """One layout: exponent bits E, fraction bits M, and whether it is the finite e4m3."""

    def __init__(self, e, m, finite=False):
        self.e, self.m, self.finite = e, m, finite
        self.bias = (1 << (e - 1)) - 1
        self.width = 1 + e + m
        self.sign_bit = 1 << (e + m)
        self.frac_mask = (1 << m) - 1
        self.exp_ones = (1 << e) - 1
        self.quiet_bit = 1 << (m - 1)
        self.emin = 1 - self.bias
        if finite:
            self.max_bits = (self.exp_ones << m) | (self.frac_mask - 1)
        else:
            self.max_bits = ((self.exp_ones - 1) << m) | self.frac_mask
        self.max_value = magnitude(self, self.max_bits)
        self.token = canonical_token(e, m, finite)

    def __eq__(self, other):
        return isinstance(other, Format) and (self.e, self.m, self.finite) == (other.e, other.m, other.finite)

    def __hash__(self):
        return hash((self.e, self.m, self.finite))

    def __repr__(self):
        return self.token


NAMED = {"f16": (5, 10, False), "bf16": (8, 7, False), "f32": (8, 23, False), "f64": (11, 52, False),
         "e5m2": (5, 2, False), "e4m3": (4, 3, True)}


def canonical_token(e, m, finite):
    for name, layout in NAMED.items():
        if layout == (e, m, finite):
            return name
    return "e%dm%d" % (e, m)


_CUSTOM = re.compile(r"e([1-9][0-9]*)m([1-9][0-9]*)\Z")


def parse_format(token):
    """The format a token names, or None (tokens are lower case, without leading zeros)."""
    if token in NAMED:
        return Format(*NAMED[token])
    match = _CUSTOM.match(token)
    if not match:
        return None
    e, m = int(match.group(1)), int(match.group(2))
    if not (2 <= e <= 11 and 1 <= m <= 52):
        return None
    return Format(e, m, (e, m) == (4, 3))



# --- Patterns --------------------------------------------------------------------------------------

def fields(fmt, bits):
    return bits >> (fmt.e + fmt.m), (bits >> fmt.m) & fmt.exp_ones, bits & fmt.frac_mask


def classify(fmt, bits):
    _, exponent, fraction = fields(fmt, bits)
    if fmt.finite:
        if exponent == fmt.exp_ones and fraction == fmt.frac_mask:
            return "nan"
    elif exponent == fmt.exp_ones:
        if fraction == 0:
            return "infinity"
        return "nan" if fraction & fmt.quiet_bit else "snan"
    if exponent == 0:
        return "zero" if fraction == 0 else "subnormal"
    return "normal"


def is_nan(fmt, bits):
    return classify(fmt, bits) in ("nan", "snan")


def is_snan(fmt, bits):
    return classify(fmt, bits) == "snan"


def sign_of(fmt, bits):
    return bits >> (fmt.e + fmt.m)


def magnitude(fmt, bits):
    """The exact magnitude of a finite pattern."""
    _, exponent, fraction = fields(fmt, bits)
    if exponent == 0:
        return Fraction(fraction) * pow2(fmt.emin - fmt.m)
    return Fraction(fraction | (1 << fmt.m)) * pow2(exponent - fmt.bias - fmt.m)


def signed_value(fmt, bits):
    v = magnitude(fmt, bits)
    return -v if sign_of(fmt, bits) else v


def pow2(n):
    return Fraction(1 << n) if n >= 0 else Fraction(1, 1 << -n)


def quiet(fmt, bits):
    """A NaN made quiet; e4m3's NaN is neither quiet nor signaling and stays as it is."""
    return bits if fmt.finite else bits | fmt.quiet_bit


def infinity(fmt, sign):
    """An infinity; e4m3 gives its NaN with the same sign."""
    if fmt.finite:
        return (sign << (fmt.e + fmt.m)) | (fmt.exp_ones << fmt.m) | fmt.frac_mask
    return (sign << (fmt.e + fmt.m)) | (fmt.exp_ones << fmt.m)


def default_nan(fmt):
    if fmt.finite:
        return fmt.sign_bit | (fmt.exp_ones << fmt.m) | fmt.frac_mask
    return fmt.sign_bit | (fmt.exp_ones << fmt.m) | fmt.quiet_bit


def zero(fmt, sign):
    return sign << (fmt.e + fmt.m)


def floor_log2(x):
    """floor(log2(x)) of a positive Fraction."""
    p, q = x.numerator, x.denominator
    e = p.bit_length() - q.bit_length()
    if e >= 0:
        if p < (q << e):
            e -= 1
    elif (p << -e) < q:
        e -= 1
    return e


F32 = Format(8, 23)


# --- Rounding --------------------------------------------------------------------------------------

def round_to_quantum(mag, qexp, mode, sign):
    """mag / 2^qexp rounded to an integer in the mode; and whether that was exact."""
    p, q = mag.numerator, mag.denominator
    if qexp >= 0:
        q <<= qexp
    else:
        p <<= -qexp
    n, r = divmod(p, q)
    if r == 0:
        return n, True
    if mode == "rtz":
        up = False
    elif mode == "rup":
        up = sign == 0
    elif mode == "rdn":
        up = sign == 1
    elif mode == "rne":
        up = 2 * r > q or (2 * r == q and n & 1 == 1)
    else:  # rna
        up = 2 * r >= q
    return n + (1 if up else 0), False


def overflow_result(fmt, sign, mode):
    towards_infinity = mode in ("rne", "rna") or (mode == "rup" and sign == 0) or (mode == "rdn" and sign == 1)
    if towards_infinity:
        return infinity(fmt, sign)
    return fmt.max_bits | (sign << (fmt.e + fmt.m))


def encode(fmt, sign, r):
    """The pattern of a representable magnitude r."""
    if r == 0:
        return zero(fmt, sign)
    e = floor_log2(r)
    if e >= fmt.emin:
        f = r / pow2(e - fmt.m)
        assert f.denominator == 1
        return (sign << (fmt.e + fmt.m)) | ((e + fmt.bias) << fmt.m) | (f.numerator - (1 << fmt.m))
    f = r / pow2(fmt.emin - fmt.m)
    assert f.denominator == 1
    return (sign << (fmt.e + fmt.m)) | f.numerator


def round_value(fmt, sign, mag, mode):
    """A non-zero exact magnitude with its sign, rounded once: (pattern, flags)."""
    assert mag > 0
    e = floor_log2(mag)
    n_unbounded, exact_unbounded = round_to_quantum(mag, e - fmt.m, mode, sign)
    r_unbounded = n_unbounded * pow2(e - fmt.m)
    if r_unbounded > fmt.max_value:
        return overflow_result(fmt, sign, mode), {"overflow", "inexact"}
    tiny = r_unbounded < pow2(fmt.emin)
    if e >= fmt.emin:
        r, exact = r_unbounded, exact_unbounded
    else:
        n, exact = round_to_quantum(mag, fmt.emin - fmt.m, mode, sign)
        r = n * pow2(fmt.emin - fmt.m)
    flags = set()
    if not exact:
        flags.add("inexact")
        if tiny:
            flags.add("underflow")
    return encode(fmt, sign, r), flags


def round_signed(fmt, x, mode, zero_sign=0):
    """A signed exact value rounded once; an exact zero takes zero_sign and raises nothing."""
    if x == 0:
        return zero(fmt, zero_sign), set()
    return round_value(fmt, 1 if x < 0 else 0, abs(x), mode)


# --- Operations ------------------------------------------------------------------------------------

def nan_operand(fmt, operands):
    """The result of an operation with a NaN operand, or None: the first NaN, made quiet."""
    first = next((b for b in operands if is_nan(fmt, b)), None)
    if first is None:
        return None
    flags = {"invalid"} if any(is_snan(fmt, b) for b in operands) else set()
    return quiet(fmt, first), flags


def is_inf(fmt, bits):
    return classify(fmt, bits) == "infinity"


def is_zero(fmt, bits):
    return classify(fmt, bits) == "zero"


def invalid(fmt):
    return default_nan(fmt), {"invalid"}


def add(fmt, a, b, mode):
    nan = nan_operand(fmt, (a, b))
    if nan:
        return nan
    sa, sb = sign_of(fmt, a), sign_of(fmt, b)
    if is_inf(fmt, a) or is_inf(fmt, b):
        if is_inf(fmt, a) and is_inf(fmt, b) and sa != sb:
            return invalid(fmt)
        return (a if is_inf(fmt, a) else b), set()
    if is_zero(fmt, a) and is_zero(fmt, b):
        sign = sa if sa == sb else (1 if mode == "rdn" else 0)
        return zero(fmt, sign), set()
    return round_signed(fmt, signed_value(fmt, a) + signed_value(fmt, b), mode, 1 if mode == "rdn" else 0)


def sub(fmt, a, b, mode):
    nan = nan_operand(fmt, (a, b))
    if nan:
        return nan
    return add(fmt, a, b ^ fmt.sign_bit, mode)


def mul(fmt, a, b, mode):
    nan = nan_operand(fmt, (a, b))
    if nan:
        return nan
    sign = sign_of(fmt, a) ^ sign_of(fmt, b)
    if is_inf(fmt, a) or is_inf(fmt, b):
        if is_zero(fmt, a) or is_zero(fmt, b):
            return invalid(fmt)
        return infinity(fmt, sign), set()
    if is_zero(fmt, a) or is_zero(fmt, b):
        return zero(fmt, sign), set()
    return round_value(fmt, sign, magnitude(fmt, a) * magnitude(fmt, b), mode)


def div(fmt, a, b, mode):
    nan = nan_operand(fmt, (a, b))
    if nan:
        return nan
    sign = sign_of(fmt, a) ^ sign_of(fmt, b)
    if is_inf(fmt, a):
        if is_inf(fmt, b):
            return invalid(fmt)
        return infinity(fmt, sign), set()
    if is_inf(fmt, b):
        return zero(fmt, sign), set()
    if is_zero(fmt, b):
        if is_zero(fmt, a):
            return invalid(fmt)
        return infinity(fmt, sign), {"divbyzero"}
    if is_zero(fmt, a):
        return zero(fmt, sign), set()
    return round_value(fmt, sign, magnitude(fmt, a) / magnitude(fmt, b), mode)


def sqrt(fmt, a, mode):
    nan = nan_operand(fmt, (a,))
    if nan:
        return nan
    if is_zero(fmt, a):
        return a, set()
    if sign_of(fmt, a):
        return invalid(fmt)
    if is_inf(fmt, a):
        return a, set()
    x = magnitude(fmt, a)
    # A root on a grid far finer than any quantum it is rounded to: either exact, or replaced by
    # the midpoint of its grid step, which rounds the same way and is never a tie.
    k = fmt.m + 8 - floor_log2(x) // 2
    scaled = x * Fraction(4) ** k if k >= 0 else x / Fraction(4) ** -k
    n = scaled.numerator // scaled.denominator
    y = math.isqrt(n)
    if scaled.denominator == 1 and y * y == n:
        root = y * pow2(-k)
    else:
        root = Fraction(2 * y + 1) * pow2(-k - 1)
    return round_value(fmt, 0, root, mode)


def fma(fmt, a, b, c, mode):
    nan = nan_operand(fmt, (a, b, c))
    if nan:
        return nan
    sp = sign_of(fmt, a) ^ sign_of(fmt, b)
    sc = sign_of(fmt, c)
    if is_inf(fmt, a) or is_inf(fmt, b):
        if is_zero(fmt, a) or is_zero(fmt, b):
            return invalid(fmt)
        if is_inf(fmt, c) and sc != sp:
            return invalid(fmt)
        return infinity(fmt, sp), set()
    if is_inf(fmt, c):
        return c, set()
    product = signed_value(fmt, a) * signed_value(fmt, b)
    if product == 0 and is_zero(fmt, c):
        sign = sp if sp == sc else (1 if mode == "rdn" else 0)
        return zero(fmt, sign), set()
    return round_signed(fmt, product + signed_value(fmt, c), mode, 1 if mode == "rdn" else 0)


def round_integral(x, mode):
    """A signed Fraction rounded to an integer in the mode."""
    sign = 1 if x < 0 else 0
    n, _ = round_to_quantum(abs(x), 0, mode, sign)
    return -n if sign else n


def rint(fmt, a, mode):
    nan = nan_operand(fmt, (a,))
    if nan:
        return nan
    if is_inf(fmt, a) or is_zero(fmt, a):
        return a, set()
    x = signed_value(fmt, a)
    n = round_integral(x, mode)
    sign = sign_of(fmt, a)
    if n == 0:
        return zero(fmt, sign), {"inexact"}
    bits, flags = round_value(fmt, sign, Fraction(abs(n)), mode)
    if n != x:
        flags = flags | {"inexact"}
    return bits, flags


def nextup(fmt, a):
    if is_nan(fmt, a):
        return quiet(fmt, a), ({"invalid"} if is_snan(fmt, a) else set())
    if is_inf(fmt, a):
        if sign_of(fmt, a) == 0:
            return a, set()
        return fmt.max_bits | fmt.sign_bit, set()
    if is_zero(fmt, a):
        return 1, set()
    if sign_of(fmt, a) == 0:
        return a + 1, set()
    return a - 1, set()


def nextdown(fmt, a):
    if is_nan(fmt, a):
        return nextup(fmt, a)
    bits, flags = nextup(fmt, a ^ fmt.sign_bit)
    return bits ^ fmt.sign_bit, flags


def absolute(fmt, a):
    return a & ~fmt.sign_bit, set()


def negate(fmt, a):
    return a ^ fmt.sign_bit, set()


def convert(src, dst, bits, mode, same_format_is_identity=True):
    """A pattern of src in the format dst, rounded in the mode: (pattern, flags).

    A format key or a recall into the format in use changes nothing; the format functions of an
    expression are operations even then, and quiet a signaling NaN with invalid."""
    if src == dst and same_format_is_identity:
        return bits, set()
    sign = sign_of(src, bits)
    cls = classify(src, bits)
    if cls in ("nan", "snan"):
        flags = {"invalid"} if cls == "snan" else set()
        if dst.finite:
            return infinity(dst, sign), flags
        fraction = bits & src.frac_mask
        if dst.m >= src.m:
            fraction <<= dst.m - src.m
        else:
            fraction >>= src.m - dst.m
        return (sign << (dst.e + dst.m)) | (dst.exp_ones << dst.m) | fraction | dst.quiet_bit, flags
    if cls == "infinity":
        return infinity(dst, sign), ({"invalid"} if dst.finite else set())
    if cls == "zero":
        return zero(dst, sign), set()
    return round_value(dst, sign, magnitude(src, bits), mode)


# --- Texts -----------------------------------------------------------------------------------------

def special_text(fmt, bits):
    cls = classify(fmt, bits)
    minus = "-" if sign_of(fmt, bits) else ""
    if cls == "zero":
        return minus + "0"
    if cls == "infinity":
        return minus + "inf"
    if cls == "nan":
        return minus + "nan"
    if cls == "snan":
        return minus + "snan"
    return None


def decimal_notation(digits, x):
    """Significant digits with the decimal exponent x of the first one, as the page writes them."""
    if -5 <= x <= 15:
        if x >= len(digits) - 1:
            return digits + "0" * (x - len(digits) + 1)
        if x >= 0:
            return digits[:x + 1] + "." + digits[x + 1:]
        return "0." + "0" * (-x - 1) + digits
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return mantissa + "e" + ("+" if x >= 0 else "-") + str(abs(x))


def strip_digits(n, k):
    """n × 10^k as (digits without trailing zeros, decimal exponent of the first digit)."""
    s = str(n)
    stripped = s.rstrip("0")
    k += len(s) - len(stripped)
    return stripped, k + len(stripped) - 1


def exact_text(fmt, bits):
    special = special_text(fmt, bits)
    if special is not None:
        return special
    v = magnitude(fmt, bits)
    p, q = v.numerator, v.denominator
    # q is a power of two, 2^t: p / 2^t = p × 5^t / 10^t.
    t = q.bit_length() - 1
    digits, x = strip_digits(p * 5 ** t, -t)
    return ("-" if sign_of(fmt, bits) else "") + decimal_notation(digits, x)


def _pow10(k):
    return Fraction(10) ** k


def floor_log10(x):
    """floor(log10(x)) of a positive Fraction."""
    p, q = x.numerator, x.denominator
    e = len(str(p)) - len(str(q))
    while _pow10(e) > x:
        e -= 1
    while _pow10(e + 1) <= x:
        e += 1
    return e


def reads_back_interval(fmt, bits):
    """The magnitudes that round (rne) to this positive finite pattern: (low, high, closed)."""
    v = magnitude(fmt, bits)
    _, exponent, fraction = fields(fmt, bits)
    e = floor_log2(v)
    quantum = pow2(max(e, fmt.emin) - fmt.m)
    below = quantum
    if exponent > 1 and fraction == 0:
        below = quantum / 2
    low = v - below / 2
    high = v + quantum / 2
    significand = fraction  # its last bit decides the ties
    return low, high, significand & 1 == 0


def shortest_digits(fmt, bits):
    v = magnitude(fmt, bits)
    low, high, closed = reads_back_interval(fmt, bits)

    def inside(c):
        return (low <= c <= high) if closed else (low < c < high)

    n = 1
    while True:
        base = floor_log10(v) - n + 1
        best = None
        for k in (base - 1, base, base + 1):
            scale = _pow10(k)
            lo_d = -((-low / scale).__floor__())
            hi_d = (high / scale).__floor__()
            lo_d = max(lo_d, 10 ** (n - 1))
            hi_d = min(hi_d, 10 ** n - 1)
            for d in range(lo_d, hi_d + 1):
                c = d * scale
                if not inside(c):
                    continue
                key = (abs(c - v), d % 2)
                if best is None or key < best[0]:
                    best = (key, d, k)
            if hi_d - lo_d > 50:
                raise AssertionError("interval too wide")
        if best is not None:
            _, d, k = best
            return strip_digits(d, k)
        n += 1


def shortest_digits_f64(bits):
    """Python's repr of a double is its shortest text, the nearest of them, ties to even."""
    f = struct.unpack(">d", bits.to_bytes(8, "big"))[0]
    digits = Decimal(repr(f)).as_tuple()
    return strip_digits(int("".join(map(str, digits.digits))), digits.exponent)


def value_text(fmt, bits):
    special = special_text(fmt, bits)
    if special is not None:
        return special
    if fmt.e == 11 and fmt.m == 52:
        digits, x = shortest_digits_f64(bits & ~fmt.sign_bit)
    else:
        digits, x = shortest_digits(fmt, bits & ~fmt.sign_bit)
    return ("-" if sign_of(fmt, bits) else "") + decimal_notation(digits, x)


def hexfloat_text(fmt, bits):
    cls = classify(fmt, bits)
    minus = "-" if sign_of(fmt, bits) else ""
    if cls == "zero":
        return minus + "0x0p+0"
    if cls in ("infinity", "nan", "snan"):
        return special_text(fmt, bits)
    _, exponent, fraction = fields(fmt, bits)
    pad = (-fmt.m) % 4
    ndigits = (fmt.m + pad) // 4
    hexdigits = ("%0*x" % (ndigits, fraction << pad)).rstrip("0")
    lead = "1" if cls == "normal" else "0"
    x = exponent - fmt.bias if cls == "normal" else fmt.emin
    return minus + "0x" + lead + ("." + hexdigits if hexdigits else "") + "p" + ("+" if x >= 0 else "-") + str(abs(x))


def bits_text(fmt, bits):
    return "%0*X" % ((fmt.width + 3) // 4, bits)


def fraction_text(fmt, bits):
    return "%0*X" % ((fmt.m + 3) // 4, bits & fmt.frac_mask)


# --- Reading a number ------------------------------------------------------------------------------

_DEC_RUN = r"[0-9]+(?:[_'][0-9]+)*"
_HEX_RUN = r"[0-9a-fA-F]+(?:[_'][0-9a-fA-F]+)*"
_DECIMAL = re.compile(r"(%s)?(?:\.(%s)?)?(?:[eE]([+-]?)(%s))?\Z" % (_DEC_RUN, _DEC_RUN, _DEC_RUN))
_HEX = re.compile(r"0[xX](%s)?(?:\.(%s)?)?(?:[pP]([+-]?)(%s))?\Z" % (_HEX_RUN, _HEX_RUN, _DEC_RUN))

NUMBER_TOO_LONG = "number too long"
NOT_A_NUMBER = "not a number"


def _clean(run):
    return (run or "").replace("_", "").replace("'", "")


def exact_of_text(text):
    """(sign, kind, magnitude) of an unsigned number text, kind 'finite', 'inf', 'nan', 'snan'; or None."""
    lower = text.lower()
    if lower in ("inf", "infinity"):
        return "inf", None
    if lower == "nan":
        return "nan", None
    if lower == "snan":
        return "snan", None
    match = _HEX.match(text)
    if match and text[:2] in ("0x", "0X"):
        whole, frac, esign, exp = match.groups()
        if not whole and not frac:
            return None
        whole, frac = _clean(whole), _clean(frac)
        mant = int(whole + frac, 16) if whole + frac else 0
        power = (-1 if esign == "-" else 1) * int(_clean(exp) or "0") - 4 * len(frac)
        if mant == 0:
            return "finite", Fraction(0)
        # Far outside every format, only the side matters.
        power = max(min(power, 20000), -20000)
        return "finite", mant * pow2(power)
    match = _DECIMAL.match(text)
    if not match:
        return None
    whole, frac, esign, exp = match.groups()
    if not whole and not frac:
        return None
    whole, frac = _clean(whole), _clean(frac)
    mant = int(whole + frac) if whole + frac else 0
    power = (-1 if esign == "-" else 1) * int(_clean(exp) or "0") - len(frac)
    if mant == 0:
        return "finite", Fraction(0)
    digits = len(str(mant))
    if power + digits > 5000:
        power = 5000
    elif power + digits < -5000:
        power = -5000 - digits
    return "finite", mant * _pow10(power)


def read_number(fmt, text, mode, sign=0):
    """An unsigned number text read into fmt: ((pattern, flags), None) or (None, reason)."""
    if len(text) > 1100:
        return None, NUMBER_TOO_LONG
    parsed = exact_of_text(text)
    if parsed is None:
        return None, NOT_A_NUMBER
    kind, mag = parsed
    if kind == "inf":
        return (infinity(fmt, sign), {"invalid"} if fmt.finite else set()), None
    if kind in ("nan", "snan"):
        if fmt.finite:
            return (infinity(fmt, sign), set()), None
        fraction = fmt.quiet_bit if kind == "nan" else 1
        return ((sign << (fmt.e + fmt.m)) | (fmt.exp_ones << fmt.m) | fraction, set()), None
    if mag == 0:
        return (zero(fmt, sign), set()), None
    return round_value(fmt, sign, mag, mode), None


def read_paste(fmt, text, mode):
    if len(text) > 1100:
        return None, NUMBER_TOO_LONG
    body = text.strip(" \t\r\n\f\v")
    sign = 0
    if body[:1] in ("+", "-"):
        sign = 1 if body[0] == "-" else 0
        body = body[1:]
    return read_number(fmt, body, mode, sign)


# --- Expressions -----------------------------------------------------------------------------------

class ExpressionError(Exception):
    def __init__(self, message, column):
        super().__init__(message)
        self.message, self.column = message, column


def quote(text):
    out = []
    for ch in text[:32]:
        o = ord(ch)
        if o < 0x20 or 0x7F <= o <= 0x9F:
            out.append("\\x%02x" % o)
        elif o in _INVISIBLE:
            out.append("\\u{%x}" % o)
        else:
            out.append(ch)
    return "".join(out)


def _ranges(*spans):
    s = set()
    for span in spans:
        if isinstance(span, tuple):
            s.update(range(span[0], span[1] + 1))
        else:
            s.add(span)
    return s


_INVISIBLE = _ranges(0xA0, 0xAD, (0x600, 0x605), 0x61C, 0x6DD, 0x70F, (0x890, 0x891), 0x8E2, 0x1680, 0x180E,
                     (0x2000, 0x200F), (0x2028, 0x202F), (0x205F, 0x2064), (0x2066, 0x206F), 0x3000, 0xFEFF,
                     (0xFFF9, 0xFFFB), 0x110BD, 0x110CD, (0x13430, 0x13438), (0x1BCA0, 0x1BCA3),
                     (0x1D173, 0x1D17A), 0xE0001, (0xE0020, 0xE007F))

_FUNCTIONS1 = ("sqrt", "abs", "rint", "nextup", "nextdown")
_SYMBOLS = {"+": "+", "-": "-", "*": "*", "/": "/", "(": "(", ")": ")", ",": ",",
            "\u2212": "-", "\u00d7": "*", "\u00f7": "/"}


def _word_char(ch):
    return ch.isascii() and (ch.isalnum() or ch in "._'")


class _Lexer:
    def __init__(self, text):
        self.text = text
        self.pos = 0

    def peek(self):
        """The next token without consuming it: (kind, text, column, end)."""
        text, i = self.text, self.pos
        while i < len(text) and text[i] in " \t":
            i += 1
        if i >= len(text):
            return ("end", "", len(text) + 1, i)
        ch = text[i]
        if ch in _SYMBOLS:
            return ("sym", _SYMBOLS[ch], i + 1, i + 1)
        if _word_char(ch):
            j = i
            is_number = ch.isdigit() or ch == "."
            hexadecimal = is_number and text[i:i + 2].lower() == "0x"
            # A name is a word of the programmer page's expressions, without the point.
            while j < len(text):
                c = text[j]
                if _word_char(c) and (is_number or c != "."):
                    j += 1
                elif c in "+-" and is_number and j > i and (
                        (not hexadecimal and text[j - 1] in "eE") or (hexadecimal and text[j - 1] in "pP")):
                    j += 1
                else:
                    break
            return ("number" if is_number else "name", text[i:j], i + 1, j)
        return ("bad", ch, i + 1, i + 1)

    def take(self):
        tok = self.peek()
        self.pos = tok[3]
        return tok


class _Parser:
    """Reads tokens as it needs them, so the first error it meets is the leftmost one.

    Arithmetic never fails, so it evaluates as it reads, operands left to right and each
    operation after them; an error throws the value and the flags away."""

    def __init__(self, text, fmt, mode, ans):
        self.lexer = _Lexer(text)
        self.depth = 0
        self.fmt, self.mode, self.ans = fmt, mode, ans
        self.flags = set()

    def step(self, result):
        bits, raised = result
        self.flags.update(raised)
        return bits

    def fail_at(self, tok, message):
        kind, text, column, _ = tok
        if kind == "bad":
            raise ExpressionError("unexpected character '%s'" % quote(text), column)
        raise ExpressionError(message, column)

    def open(self, column):
        self.depth += 1
        if self.depth > 256:
            raise ExpressionError("too deeply nested", column)

    def parse(self):
        tok = self.lexer.peek()
        if tok[0] == "end":
            raise ExpressionError("empty expression", 1)
        value = self.sum()
        tok = self.lexer.peek()
        if tok[0] != "end":
            self.fail_at(tok, "expected an operator")
        return value

    def sum(self):
        value = self.product()
        while True:
            tok = self.lexer.peek()
            if tok[0] == "sym" and tok[1] in "+-":
                self.lexer.take()
                right = self.product()
                value = self.step((add if tok[1] == "+" else sub)(self.fmt, value, right, self.mode))
            else:
                return value

    def product(self):
        value = self.unary()
        while True:
            tok = self.lexer.peek()
            if tok[0] == "sym" and tok[1] in "*/":
                self.lexer.take()
                right = self.unary()
                value = self.step((mul if tok[1] == "*" else div)(self.fmt, value, right, self.mode))
            else:
                return value

    def unary(self):
        tok = self.lexer.peek()
        if tok[0] == "sym" and tok[1] in "+-":
            self.lexer.take()
            self.open(tok[2])
            value = self.unary()
            self.depth -= 1
            return self.step(negate(self.fmt, value)) if tok[1] == "-" else value
        return self.primary()

    def expect(self, symbol, message):
        tok = self.lexer.peek()
        if tok[0] == "sym" and tok[1] == symbol:
            self.lexer.take()
            return
        self.fail_at(tok, message)

    def primary(self):
        tok = self.lexer.take()
        kind, text, column, _ = tok
        if kind == "number":
            if len(text) > 1100:
                raise ExpressionError(NUMBER_TOO_LONG, column)
            result, _ = read_number(self.fmt, text, self.mode)
            if result is None:
                raise ExpressionError("not a number: '%s'" % quote(text), column)
            return self.step(result)
        if kind == "name":
            name = text.lower()
            if name in ("inf", "infinity", "nan", "snan"):
                return self.step(read_number(self.fmt, name, self.mode)[0])
            if name == "ans":
                return self.ans
            target = parse_format(name)
            if name in _FUNCTIONS1 or name == "fma" or target is not None:
                return self.call(name, target)
            raise ExpressionError("unknown name '%s'" % quote(text), column)
        if kind == "sym" and text == "(":
            self.open(column)
            value = self.sum()
            self.expect(")", "expected ')'")
            self.depth -= 1
            return value
        self.fail_at(tok, "expected a number or '('")

    def call(self, name, target):
        tok = self.lexer.peek()
        if not (tok[0] == "sym" and tok[1] == "("):
            self.fail_at(tok, "expected '('")
        self.lexer.take()
        self.open(tok[2])
        args = [self.sum()]
        if name == "fma":
            self.expect(",", "expected ','")
            args.append(self.sum())
            self.expect(",", "expected ','")
            args.append(self.sum())
        self.expect(")", "expected ')'")
        self.depth -= 1
        fmt, mode, x = self.fmt, self.mode, args[0]
        if target is not None:
            inner = self.step(convert(fmt, target, x, mode, False))
            return self.step(convert(target, fmt, inner, mode, False))
        if name == "fma":
            return self.step(fma(fmt, args[0], args[1], args[2], mode))
        if name == "sqrt":
            return self.step(sqrt(fmt, x, mode))
        if name == "abs":
            return self.step(absolute(fmt, x))
        if name == "rint":
            return self.step(rint(fmt, x, mode))
        if name == "nextup":
            return self.step(nextup(fmt, x))
        return self.step(nextdown(fmt, x))


def evaluate_expression(fmt, mode, text, ans):
    """(pattern, flags) of an expression in the page's format and mode; raises ExpressionError."""
    if len(text.encode("utf-8")) > 65536:
        raise ExpressionError("expression too long", 1)
    parser = _Parser(text, fmt, mode, ans)
    return parser.parse(), parser.flags


def describe(fmt, bits):
    """The fields every trace line and JSON answer carry about a value."""
    sign, exponent, _ = fields(fmt, bits)
    return {"value": value_text(fmt, bits), "exact": exact_text(fmt, bits), "hexfloat": hexfloat_text(fmt, bits),
            "bits": bits_text(fmt, bits), "sign": sign, "exponent": exponent, "fraction": fraction_text(fmt, bits),
            "class": classify(fmt, bits)}


def eval_json(fmt, mode, text, ans):
    """The --eval --json object of one expression, and the new ans."""
    try:
        bits, flags = evaluate_expression(fmt, mode, text, ans)
    except ExpressionError as error:
        return {"expression": text, "error": error.message, "column": error.column}, ans
    out = {"expression": text}
    out.update(describe(fmt, bits))
    out["format"] = fmt.token
    out["rounding"] = mode
    for flag in FLAGS:
        out[flag] = flag in flags
    return out, bits


# --- The page ----------------------------------------------------------------------------------------

SYMBOLS = {"+": "+", "-": "\u2212", "*": "\u00d7", "/": "\u00f7"}
BINARY = {"+": add, "-": sub, "*": mul, "/": div}
UNARY = ("sqrt", "abs", "rint", "nextup", "nextdown")
NUMBER_TOKEN = re.compile(r"[0-9]+(\.[0-9]*)?([eE]-?[0-9]+)?\Z")


class Entry:
    """The number being typed: its mantissa with its sign, and its exponent once begun."""

    def __init__(self):
        self.negative = False
        self.mantissa = ""
        self.has_exponent = False
        self.exponent_negative = False
        self.exponent = ""

    def text(self):
        out = ("-" if self.negative else "") + self.mantissa
        if self.has_exponent:
            out += "e" + ("-" if self.exponent_negative else "") + self.exponent
        return out

    def copy(self):
        other = Entry()
        other.__dict__.update(self.__dict__)
        return other

    def reading_text(self):
        text = self.mantissa + ("e" + ("-" if self.exponent_negative else "") + (self.exponent or "0")
                                if self.has_exponent else "")
        return text


class Page:
    def __init__(self):
        self.fmt = F32
        self.mode = "rne"
        self.history = []  # (pattern, format), newest last
        self.clear()

    def clear(self):
        self.value = 0
        self.pending = None  # (symbol, left pattern)
        self.repeat = None  # (symbol, right pattern)
        self.right_given = False
        self.flags = set()
        self.entry = None

    # -- helpers

    def end_entry(self):
        self.entry = None

    def set_value(self, bits, flags):
        self.value = bits
        self.flags = set(flags)

    def read_entry(self):
        entry = self.entry
        if entry.mantissa == "":
            self.set_value(zero(self.fmt, 0), set())
            return
        result, _ = read_number(self.fmt, entry.reading_text(), self.mode, 1 if entry.negative else 0)
        self.set_value(*result)

    def evaluate(self, symbol, left, right):
        bits, flags = BINARY[symbol](self.fmt, left, right, self.mode)
        line = "%s %s %s = %s" % (value_text(self.fmt, left), SYMBOLS[symbol], value_text(self.fmt, right),
                                  value_text(self.fmt, bits))
        self.history.append((bits, self.fmt))
        self.set_value(bits, flags)
        return line

    def give_right(self):
        self.right_given = True

    # -- keys

    def press(self, key):
        """Runs one token; returns (ignored, recorded line or None)."""
        if NUMBER_TOKEN.match(key) and key not in ("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"):
            return self.type_number(key)
        if len(key) == 1 and key.isdigit():
            return self.digit(key), None
        handler = {
            ".": self.point, "exp": self.exp, "neg": self.neg, "back": self.back,
        }.get(key)
        if handler:
            return handler(), None
        if key == "ce":
            self.end_entry()
            self.set_value(zero(self.fmt, 0), set())
            self.give_right()
            return False, None
        if key == "clear":
            self.clear()
            return False, None
        if key in BINARY:
            return self.binary(key)
        if key == "=":
            return self.equals()
        if key in UNARY:
            self.unary(key)
            return False, None
        if key in MODES:
            self.end_entry()
            self.mode = key
            return False, None
        if key.startswith("bits:"):
            return self.set_bits(key[5:]), None
        if key.startswith("bit") and key[3:].isdigit():
            n = int(key[3:])
            if n >= self.fmt.width:
                return True, None
            self.end_entry()
            self.set_value(self.value ^ (1 << n), set())
            self.give_right()
            return False, None
        if key.startswith("paste:"):
            result, _ = read_paste(self.fmt, key[6:], self.mode)
            if result is None:
                return True, None
            self.end_entry()
            self.set_value(*result)
            self.give_right()
            return False, None
        if key.startswith("recall:"):
            n = int(key[7:]) if key[7:].isdigit() else 0
            if not 1 <= n <= len(self.history):
                return True, None
            bits, fmt = self.history[-n]
            self.end_entry()
            self.set_value(*convert(fmt, self.fmt, bits, self.mode))
            self.give_right()
            return False, None
        if key.startswith("expr:"):
            text = key[5:]
            try:
                bits, flags = evaluate_expression(self.fmt, self.mode, text, self.value)
            except ExpressionError:
                return True, None
            self.end_entry()
            self.set_value(bits, flags)
            self.give_right()
            line = "%s = %s" % (text.strip(" \t"), value_text(self.fmt, bits))
            self.history.append((bits, self.fmt))
            return False, line
        if key == "share":
            return False, None
        fmt = parse_format(key)
        if fmt is not None:
            self.end_entry()
            if fmt == self.fmt:
                return False, None
            old = self.fmt
            bits, flags = convert(old, fmt, self.value, self.mode)
            if self.pending:
                self.pending = (self.pending[0], convert(old, fmt, self.pending[1], self.mode)[0])
            if self.repeat:
                self.repeat = (self.repeat[0], convert(old, fmt, self.repeat[1], self.mode)[0])
            self.fmt = fmt
            self.set_value(bits, flags)
            return False, None
        raise ValueError("unknown token " + key)

    def type_number(self, token):
        keys = []
        i = 0
        while i < len(token):
            ch = token[i]
            if ch.isdigit():
                keys.append(ch)
            elif ch == ".":
                keys.append(".")
            elif ch in "eE":
                keys.append("exp")
            elif ch == "-":
                keys.append("neg")
            i += 1
        ignored = True
        for k in keys:
            if k == "neg":
                refused = self.neg()
            elif k == "exp":
                refused = self.exp()
            elif k == ".":
                refused = self.point()
            else:
                refused = self.digit(k)
            ignored = ignored and refused
        return ignored, None

    def fits(self, entry):
        return len(entry.text()) <= 40

    def accept(self, entry):
        """Takes a changed entry if it fits; returns whether it was refused."""
        if not self.fits(entry):
            return True
        self.entry = entry
        self.read_entry()
        self.give_right()
        return False

    def digit(self, d):
        if self.entry is None:
            entry = Entry()
        else:
            entry = self.entry.copy()
        if entry.has_exponent:
            if len(entry.exponent) >= 4:
                return True
            entry.exponent += d
        elif entry.mantissa == "0":
            entry.mantissa = d
        else:
            entry.mantissa += d
        return self.accept(entry)

    def point(self):
        entry = Entry() if self.entry is None else self.entry.copy()
        if entry.has_exponent or "." in entry.mantissa:
            return True
        entry.mantissa = (entry.mantissa or "0") + "."
        return self.accept(entry)

    def exp(self):
        if self.entry is None or self.entry.has_exponent or not any(c.isdigit() for c in self.entry.mantissa):
            return True
        entry = self.entry.copy()
        entry.has_exponent = True
        return self.accept(entry)

    def neg(self):
        if self.entry is not None and self.entry.mantissa != "":
            entry = self.entry.copy()
            if entry.has_exponent:
                entry.exponent_negative = not entry.exponent_negative
            else:
                entry.negative = not entry.negative
            return self.accept(entry)
        self.end_entry()
        self.set_value(self.value ^ self.fmt.sign_bit, set())
        self.give_right()
        return False

    def back(self):
        if self.entry is None:
            return False
        entry = self.entry.copy()
        if entry.has_exponent:
            if entry.exponent:
                entry.exponent = entry.exponent[:-1]
            elif entry.exponent_negative:
                entry.exponent_negative = False
            else:
                entry.has_exponent = False
        elif entry.mantissa:
            entry.mantissa = entry.mantissa[:-1]
            if entry.mantissa == "":
                entry.negative = False
        else:
            return False
        return self.accept(entry)

    def binary(self, symbol):
        line = None
        if self.pending and self.right_given:
            line = self.evaluate(self.pending[0], self.pending[1], self.value)
        if self.pending and not line:
            self.pending = (symbol, self.pending[1])
        else:
            self.pending = (symbol, self.value)
        self.repeat = None
        self.right_given = False
        self.end_entry()
        return False, line

    def equals(self):
        self.end_entry()
        if self.pending:
            symbol, left = self.pending
            right = self.value
            line = self.evaluate(symbol, left, right)
            self.pending = None
            self.repeat = (symbol, right)
            self.right_given = False
            return False, line
        if self.repeat:
            symbol, right = self.repeat
            line = self.evaluate(symbol, self.value, right)
            return False, line
        return False, None

    def unary(self, name):
        self.end_entry()
        x = self.value
        fmt = self.fmt
        if name == "sqrt":
            result = sqrt(fmt, x, self.mode)
        elif name == "abs":
            result = absolute(fmt, x)
        elif name == "rint":
            result = rint(fmt, x, self.mode)
        elif name == "nextup":
            result = nextup(fmt, x)
        else:
            result = nextdown(fmt, x)
        self.set_value(*result)
        self.give_right()

    def set_bits(self, text):
        if text[:2] in ("0x", "0X"):
            text = text[2:]
        if not text or not all(c in "0123456789abcdefABCDEF" for c in text):
            return True
        n = int(text, 16)
        if n >= 1 << self.fmt.width:
            return True
        self.end_entry()
        self.set_value(n, set())
        self.give_right()
        return False

    # -- what the trace shows

    def display(self):
        if self.entry is not None:
            return self.entry.text() or "0"
        return value_text(self.fmt, self.value)

    def trace(self, key, ignored=False, recorded=None):
        line = {"key": key, "page": "float", "display": self.display(),
                "expression": ("%s %s" % (value_text(self.fmt, self.pending[1]), SYMBOLS[self.pending[0]])
                               if self.pending else ""),
                "format": self.fmt.token, "rounding": self.mode}
        line.update(describe(self.fmt, self.value))
        for flag in FLAGS:
            line[flag] = flag in self.flags
        line["enabled"] = "0123456789"
        if ignored:
            line["ignored"] = True
        if recorded is not None:
            line["recorded"] = recorded
        if key == "share":
            line["shared"] = {"title": "Calculator data", "description": "A demonstration of sharing",
                              "text": self.display()}
        return line

    def run(self, key):
        ignored, recorded = self.press(key)
        return self.trace(key, ignored, recorded)
