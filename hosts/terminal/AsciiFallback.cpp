#include "hosts/terminal/AsciiFallback.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace bexaro::hosts::terminal {
namespace {

// Printable ASCII stands for itself; this holds it so that a view of one character can be handed out.
constexpr std::string_view printableAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// U+00A0 to U+00FF, in order: the signs as what they read as, the letters without their accents.
constexpr std::array<std::string_view, 96> latin1 = {
    " ", "!",   "c", "L", "#", "Y", "|",  "S", "\"", "(c)", "a", "<<", "!",   "",    "(R)", "-",   // A0
    "o", "+/-", "2", "3", "'", "u", "P",  ".", ",",  "1",   "o", ">>", "1/4", "1/2", "3/4", "?",   // B0
    "A", "A",   "A", "A", "A", "A", "AE", "C", "E",  "E",   "E", "E",  "I",   "I",   "I",   "I",   // C0
    "D", "N",   "O", "O", "O", "O", "O",  "*", "O",  "U",   "U", "U",  "U",   "Y",   "TH",  "ss",  // D0
    "a", "a",   "a", "a", "a", "a", "ae", "c", "e",  "e",   "e", "e",  "i",   "i",   "i",   "i",   // E0
    "d", "n",   "o", "o", "o", "o", "o",  "/", "o",  "u",   "u", "u",  "u",   "y",   "th",  "y",   // F0
};

struct StandIn {
    char32_t codePoint;
    std::string_view ascii;
};

// Single characters past Latin-1, sorted by code point: the signs the keys and
// the host draw, and the punctuation a translation is likely to bring.
constexpr StandIn standIns[] = {
    {U'\u2010', "-"},   {U'\u2011', "-"},  {U'\u2012', "-"},     {U'\u2013', "-"},   {U'\u2014', "-"},
    {U'\u2015', "-"},   {U'\u2018', "'"},  {U'\u2019', "'"},     {U'\u201A', ","},   {U'\u201B', "'"},
    {U'\u201C', "\""},  {U'\u201D', "\""}, {U'\u201E', "\""},    {U'\u201F', "\""},  {U'\u2022', "*"},
    {U'\u2026', "..."}, {U'\u2039', "<"},  {U'\u203A', ">"},     {U'\u20AC', "EUR"}, {U'\u2190', "<-"},
    {U'\u2191', "^"},   {U'\u2192', "->"}, {U'\u2193', "v"},     {U'\u2194', "<->"}, {U'\u21B5', "Enter"},
    {U'\u2212', "-"},   {U'\u2215', "/"},  {U'\u2217', "*"},     {U'\u221E', "inf"}, {U'\u2260', "!="},
    {U'\u2264', "<="},  {U'\u2265', ">="}, {U'\u226A', "<<"},    {U'\u226B', ">>"},  {U'\u2303', "^"},
    {U'\u2326', "Del"}, {U'\u232B', "BS"}, {U'\u23CE', "Enter"}, {U'\u25B2', "^"},   {U'\u25B6', ">"},
    {U'\u25BC', "v"},   {U'\u25C0', "<"},  {U'\u3001', ","},     {U'\u3002', "."},   {U'\u30FB', "."},
};

static_assert(std::is_sorted(std::begin(standIns), std::end(standIns),
                             [](const StandIn& a, const StandIn& b) { return a.codePoint < b.codePoint; }),
              "AsciiFallback looks stand-ins up by binary search");

bool Within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Marks drawn over or under the character before them, and characters that take no room at all.
bool Adorns(char32_t c) {
    return Within(c, 0x0300, 0x036F) || Within(c, 0x1AB0, 0x1AFF) || Within(c, 0x1DC0, 0x1DFF) ||
           Within(c, 0x20D0, 0x20FF) || Within(c, 0xFE00, 0xFE0F) || Within(c, 0xFE20, 0xFE2F) ||
           Within(c, 0x200B, 0x200F) || Within(c, 0x2060, 0x2064) || c == 0xFEFF || Within(c, 0xE0100, 0xE01EF);
}

bool Space(char32_t c) { return Within(c, 0x2000, 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000; }

// A line of a box: the straight ones as - and |, corners, joints and crossings as +.
std::string_view BoxDrawing(char32_t c) {
    constexpr char32_t horizontal[] = {0x2500, 0x2501, 0x2504, 0x2505, 0x2508, 0x2509, 0x254C, 0x254D,
                                       0x2550, 0x2574, 0x2576, 0x2578, 0x257A, 0x257C, 0x257E};
    constexpr char32_t vertical[] = {0x2502, 0x2503, 0x2506, 0x2507, 0x250A, 0x250B, 0x254E, 0x254F,
                                     0x2551, 0x2575, 0x2577, 0x2579, 0x257B, 0x257D, 0x257F};
    if (std::find(std::begin(horizontal), std::end(horizontal), c) != std::end(horizontal)) return "-";
    if (std::find(std::begin(vertical), std::end(vertical), c) != std::end(vertical)) return "|";
    if (c == 0x2571) return "/";
    if (c == 0x2572) return "\\";
    if (c == 0x2573) return "X";
    return "+";
}

}  // namespace

std::string_view AsciiFallback(char32_t codePoint) {
    if (codePoint < 0x80) {
        if (codePoint < 0x20 || codePoint == 0x7F) return " ";
        return printableAscii.substr(codePoint - 0x20, 1);
    }
    if (Within(codePoint, 0xA0, 0xFF)) return latin1[codePoint - 0xA0];
    if (Adorns(codePoint)) return "";
    if (Space(codePoint)) return " ";
    if (Within(codePoint, 0x2500, 0x257F)) return BoxDrawing(codePoint);
    if (Within(codePoint, 0x2580, 0x259F)) return "#";  // blocks and shades
    // Full-width forms of ASCII, as Japanese and Chinese text writes digits and signs.
    if (Within(codePoint, 0xFF01, 0xFF5E)) return printableAscii.substr(codePoint - 0xFF00, 1);
    const auto found = std::lower_bound(std::begin(standIns), std::end(standIns), codePoint,
                                        [](const StandIn& standIn, char32_t c) { return standIn.codePoint < c; });
    if (found != std::end(standIns) && found->codePoint == codePoint) return found->ascii;
    return "#";
}

}  // namespace bexaro::hosts::terminal
