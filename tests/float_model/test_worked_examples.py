"""The float model against the page's worked examples: display, flags and bits after the keys."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import float_model as fm  # noqa: E402

# keys, display, raised flags, bits
EXAMPLES = [
    ("0 . 1 =", "0.1", "inexact", "3DCCCCCD"),
    ("bf16 3 . 1 4 1 5 9 =", "3.14", "inexact", "4049"),
    ("f64 0 . 1 + 0 . 2 =", "0.30000000000000004", "inexact", "3FD3333333333334"),
    ("f16 6 5 5 0 4 + 8 =", "65500", "inexact", "7BFF"),
    ("f16 6 5 5 0 4 + 8 = rup + 8 =", "inf", "overflow inexact", "7C00"),
    ("f16 6 5 5 0 4 + 1 6 =", "inf", "overflow inexact", "7C00"),
    ("1 / 0 =", "inf", "divbyzero", "7F800000"),
    ("0 / 0 =", "-nan", "invalid", "FFC00000"),
    ("1 neg sqrt", "-nan", "invalid", "FFC00000"),
    ("e4m3 4 4 8 + 3 2 =", "nan", "overflow inexact", "7F"),
    ("e4m3 rtz 4 4 8 + 3 2 =", "450", "overflow inexact", "7E"),
    ("e4m3 4 4 8 + 1 6 =", "450", "inexact", "7E"),
    ("bits:00000001", "1e-45", "", "00000001"),
    ("bits:7F800001 + 1 =", "nan", "invalid", "7FC00001"),
    ("1 - 1 =", "0", "", "00000000"),
    ("rdn 1 - 1 =", "-0", "", "80000000"),
    ("f64 1 exp 3 0 8 * 1 0 =", "inf", "overflow inexact", "7FF0000000000000"),
    ("2 . 5 rint", "2", "inexact", "40000000"),
    ("rna 2 . 5 rint", "3", "inexact", "40400000"),
    ("0 nextup", "1e-45", "", "00000001"),
    ("f64 0 . 1 f32", "0.1", "inexact", "3DCCCCCD"),
    ("1.5e3 =", "1500", "", "44BB8000"),
]


class WorkedExamples(unittest.TestCase):
    def test_every_row(self):
        self.assertEqual(len(EXAMPLES), 22)
        for keys, display, flags, bits in EXAMPLES:
            with self.subTest(keys=keys):
                page = fm.Page()
                line = None
                for key in keys.split():
                    line = page.run(key)
                self.assertEqual(line["display"], display)
                self.assertEqual(line["bits"], bits)
                self.assertEqual({f for f in fm.FLAGS if line[f]}, set(flags.split()))


if __name__ == "__main__":
    unittest.main()
