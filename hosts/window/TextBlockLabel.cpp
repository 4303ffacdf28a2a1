// The fitting, eliding label. Converting or measuring a million characters on
// every key would make typing crawl, so only the part that can fit ever reaches Qt.

#include "hosts/window/TextBlockLabel.h"

#include "hosts/window/QtText.h"
#include "platform/ShownText.h"
#include "platform/Translation.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// The hint never asks for more than this many characters of width, so that a
// long display does not push the other elements around.
constexpr qsizetype hintCharacters = 16;

// Steps in which the font shrinks once the first guess, from the widths' ratio, is still too wide.
constexpr qreal shrinkStep = 0.5;

// A text that fits no line, even in the smallest font, goes onto as many
// lines as the label has room for (a display sized for one line in a large
// font holds two or three in the ordinary one) before anything is cut: between
// its groups of digits, or between any two characters where it has no spaces,
// the lines filled from the side the text is aligned to. Empty when it does
// not fit even so.
QString Wrapped(const QString& text, const QFontMetricsF& metrics, int width, int lines, bool fromEnd) {
    const bool spaced = text.contains(QLatin1Char(' '));
    QStringList units;
    if (spaced) {
        units = text.split(QLatin1Char(' '));
    } else {
        for (const QChar c : text) {
            if (c.isSurrogate()) return {};
            units += QString(c);
        }
    }
    if (fromEnd) std::reverse(units.begin(), units.end());
    const QString gap = spaced ? QStringLiteral(" ") : QString();
    QStringList wrapped;
    QString line;
    for (const QString& unit : units) {
        const QString longer = line.isEmpty() ? unit : fromEnd ? unit + gap + line : line + gap + unit;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (line.isEmpty() || metrics.horizontalAdvance(unit) > width) return {};
        wrapped += line;
        line = unit;
    }
    wrapped += line;
    if (wrapped.size() > lines) return {};
    if (fromEnd) std::reverse(wrapped.begin(), wrapped.end());
    return wrapped.join(QLatin1Char('\n'));
}

// A screen reader hears at most this many characters of a new text, from the
// side that shows: enough for any number a person would listen to.
constexpr std::size_t announcedCharacters = 256;

// At most count units of text from its end or its start, never half a character.
std::u16string_view Cut(std::u16string_view text, std::size_t count, bool fromEnd) {
    if (text.size() <= count) return text;
    if (fromEnd) {
        text = text.substr(text.size() - count);
        if (IsLowSurrogate(text.front())) text.remove_prefix(1);
    } else {
        text = text.substr(0, count);
        if (IsHighSurrogate(text.back())) text.remove_suffix(1);
    }
    return text;
}

// The block's text as the window shows it: a page's words ("Divide by zero")
// in the user's language, a value as it is.
std::u16string_view Shown(const TextBlock& block, String& translated) { return ShownText(block, translated); }

}  // namespace

TextBlockLabel::TextBlockLabel(const std::shared_ptr<TextBlock>& block, QWidget* parent)
    : QLabel(parent), block_(block), wraps_(block->TextWrapping() == TextWrapping::Wrap), words_(!block->ShowsValues()),
      showEnd_(block->TextAlignment() == TextAlignment::Right) {
    if (wraps_) {
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    MeasureFont();
    Refresh();
}

void TextBlockLabel::MeasureFont() {
    fullFont_ = font();
    smallestFont_ = fullFont_;
    // Text never shrinks below the desktop's ordinary text; a font without a
    // point size (one given in pixels) does not shrink at all.
    const qreal ordinary = QApplication::font(this).pointSizeF();
    if (fullFont_.pointSizeF() > 0 && ordinary > 0)
        smallestFont_.setPointSizeF(std::min(fullFont_.pointSizeF(), ordinary));
    narrowestAdvance_ = 0;
    smallestLineSpacing_ = 0;
    fullAdvances_.fill({});
}

qreal TextBlockLabel::FullAdvance(const QString& text) const {
    for (const Measured& measured : fullAdvances_) {
        if (measured.known && measured.text == text) return measured.advance;
    }
    Measured& measured = fullAdvances_[nextAdvance_];
    nextAdvance_ = (nextAdvance_ + 1) % fullAdvances_.size();
    measured.known = true;
    measured.text = text;
    measured.advance = QFontMetricsF(fullFont_).horizontalAdvance(text);
    return measured.advance;
}

int TextBlockLabel::NarrowestAdvance() {
    if (narrowestAdvance_ > 0) return narrowestAdvance_;
    // Labels share a handful of fonts, and a page has dozens of labels: each font is measured once.
    static QHash<QString, int> narrowestByFont;
    const QString key = smallestFont_.key();
    if (const auto known = narrowestByFont.constFind(key); known != narrowestByFont.cend()) {
        narrowestAdvance_ = *known;
        return narrowestAdvance_;
    }
    const QFontMetrics metrics(smallestFont_);
    int narrowest = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char c = ' '; c <= '~'; ++c) narrowest = std::min(narrowest, metrics.horizontalAdvance(QLatin1Char(c)));
    narrowestAdvance_ = std::max(narrowest, 1);
    narrowestByFont.insert(key, narrowestAdvance_);
    return narrowestAdvance_;
}

int TextBlockLabel::LinesInRoom() {
    if (smallestLineSpacing_ <= 0) smallestLineSpacing_ = std::max(QFontMetrics(smallestFont_).lineSpacing(), 1);
    const int spacing = wraps_ ? std::max(QFontMetrics(fullFont_).lineSpacing(), 1) : smallestLineSpacing_;
    return std::max(1, (contentsRect().height() - 2 * margin()) / spacing);
}

QFont TextBlockLabel::FittingFont(const QString& text, int width) const {
    const qreal full = FullAdvance(text);
    const qreal smallest = smallestFont_.pointSizeF();
    if (full <= width || fullFont_.pointSizeF() <= smallest) return fullFont_;
    QFont font = fullFont_;
    qreal size = std::max(smallest, fullFont_.pointSizeF() * width / full);
    font.setPointSizeF(size);
    // Glyphs do not scale exactly with the size, so check and step down.
    while (size > smallest && QFontMetricsF(font).horizontalAdvance(text) > width) {
        size = std::max(smallest, size - shrinkStep);
        font.setPointSizeF(size);
    }
    return font;
}

void TextBlockLabel::ShowInFont(const QFont& shownFont) {
    if (shownFont == font()) return;
    fitting_ = true;
    setFont(shownFont);
    fitting_ = false;
}

void TextBlockLabel::Presenter(std::function<platform::String(std::u16string_view part)> present) {
    present_ = std::move(present);
    Refresh();
}

int TextBlockLabel::LinesNeeded(int width) const {
    const auto block = block_.lock();
    if (!block || width <= 0) return 1;
    String translated;
    const QString text = ToQString(Shown(*block, translated));
    // Measured a character at a time: a long text is digits in a fixed-width
    // font, and measuring each growing line would cost its length squared.
    const QFontMetricsF metrics(fullFont_);
    int lines = 1;
    qreal line = 0;
    for (const QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        if (line > 0 && line + advance > width) {
            ++lines;
            line = 0;
        }
        line += advance;
    }
    return lines;
}

int TextBlockLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int contents = width - margins.left() - margins.right() - 2 * margin();
    return LinesNeeded(contents) * QFontMetrics(fullFont_).lineSpacing() + margins.top() + margins.bottom() +
           2 * margin();
}

void TextBlockLabel::Refresh() {
    const auto block = block_.lock();
    if (!block) return;
    String translated;
    const std::u16string_view text = Shown(*block, translated);
    const int width = std::max(contentsRect().width() - 2 * margin(), 0);
    if (wraps_) {
        // A new text that takes another number of lines asks its layout again.
        const int lines = LinesNeeded(width);
        if (lines != linesAskedFor_) {
            linesAskedFor_ = lines;
            updateGeometry();
        }
    }
    // A text of no more characters than the width has pixels fits no more than one line's worth of them.
    const int lines = text.size() <= static_cast<std::size_t>(width) ? 1 : LinesInRoom();
    // Enough characters to overflow the width even if every one is the narrowest
    // in the smallest font, so eliding still marks that something was left out.
    // No character is narrower than a pixel: a text of no more characters than
    // the width has pixels is taken whole, and the narrowest is measured only
    // for a longer one (a first frame shows short texts).
    const auto rows = static_cast<std::size_t>(lines);
    const auto pixels = static_cast<std::size_t>(width) * rows;
    const std::size_t fits =
        text.size() <= pixels ? text.size() : static_cast<std::size_t>(width / NarrowestAdvance() + 1) * rows + 1;
    const std::u16string_view part = Cut(text, fits, showEnd_);
    QString visible = present_ ? ToQString(present_(part)) : ToQString(part);
    // Words ask for their whole width: new words may ask for another.
    if (words_ && visible != visiblePart_) {
        visiblePart_ = std::move(visible);
        updateGeometry();
    } else {
        visiblePart_ = std::move(visible);
    }
    const bool cut = part.size() < text.size();
    // Shrink before eliding: a text that was cut cannot fit, so it takes the
    // smallest font. A text that wraps keeps its own.
    ShowInFont(wraps_ ? fullFont_ : cut ? smallestFont_ : FittingFont(visiblePart_, width));
    const qreal advance =
        font() == fullFont_ ? FullAdvance(visiblePart_) : QFontMetricsF(font()).horizontalAdvance(visiblePart_);
    if (!cut && advance > width && LinesInRoom() > 1) {
        const QString wrapped = Wrapped(visiblePart_, QFontMetricsF(font()), width, LinesInRoom(), showEnd_);
        if (!wrapped.isEmpty()) {
            setText(wrapped);
            setAccessibleDescription(wrapped);
            Announce(text);
            return;
        }
    }
    const QString shown =
        QFontMetrics(font()).elidedText(visiblePart_, showEnd_ ? Qt::ElideLeft : Qt::ElideRight, width);
    // A part that was cut must show the ellipsis even where it happens to fit.
    if (cut && !shown.isEmpty() && !shown.startsWith(QChar(0x2026)) && !shown.endsWith(QChar(0x2026))) {
        setText(showEnd_ ? QChar(0x2026) + shown.mid(1) : shown.chopped(1) + QChar(0x2026));
    } else {
        setText(shown);
    }
    setAccessibleDescription(text.empty() ? QString() : shown);
    Announce(text);
}

void TextBlockLabel::Announce(std::u16string_view text) {
    const std::u16string_view part = Cut(text, announcedCharacters, showEnd_);
    QString announced = ToQString(part);
    if (announced == announced_) return;
    const QString removed = std::exchange(announced_, std::move(announced));
    // A display on a page out of sight changes unheard, as it changes unseen.
    if (!QAccessible::isActive() || !isVisible()) return;
    const auto position = showEnd_ ? static_cast<int>(text.size() - part.size()) : 0;
    QAccessibleTextUpdateEvent event(this, position, removed, announced_);
    QAccessible::updateAccessibility(&event);
}

qsizetype TextBlockLabel::TextLength() const {
    const auto block = block_.lock();
    String translated;
    return block ? static_cast<qsizetype>(Shown(*block, translated).size()) : 0;
}

QString TextBlockLabel::TextPart(qsizetype start, qsizetype end) const {
    const auto block = block_.lock();
    if (!block) return {};
    String translated;
    const std::u16string_view text = Shown(*block, translated);
    const auto length = static_cast<qsizetype>(text.size());
    if (end < 0 || end > length) end = length;
    start = std::clamp<qsizetype>(start, 0, end);
    return ToQString(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

QSize TextBlockLabel::sizeHint() const {
    // Hints come from the full font, so that shrinking to fit never moves the layout.
    const QFontMetrics metrics(fullFont_);
    const QString sample = showEnd_ ? visiblePart_.right(hintCharacters) : visiblePart_.left(hintCharacters);
    const QMargins margins = contentsMargins();
    // Eliding measures in fractions of a pixel; a whole pixel more keeps a text that fits from being cut.
    const int textWidth = static_cast<int>(std::ceil(FullAdvance(sample))) + 1;
    const int width = std::max(textWidth, ReservedWidth()) + margins.left() + margins.right() + 2 * margin();
    // A text that wraps is as tall as its lines at the width it has: a layout
    // that aligns the label gives it no more than its hint.
    if (wraps_) return {width, heightForWidth(testAttribute(Qt::WA_Resized) ? this->width() : width)};
    return {width, metrics.height() + margins.top() + margins.bottom() + 2 * margin()};
}

int TextBlockLabel::ReservedWidth() const {
    const auto block = block_.lock();
    if (!block || block->WidestText().empty()) return 0;
    const QString widest = present_ ? ToQString(present_(block->WidestText())) : ToQString(block->WidestText());
    return static_cast<int>(std::ceil(FullAdvance(widest))) + 1;
}

QSize TextBlockLabel::minimumSizeHint() const {
    const QFontMetrics metrics(fullFont_);
    const QMargins margins = contentsMargins();
    if (const int reserved = ReservedWidth(); reserved > 0) {
        return {reserved + margins.left() + margins.right() + 2 * margin(),
                metrics.height() + margins.top() + margins.bottom() + 2 * margin()};
    }
    // Words are never cut: a caption asks for its whole width.
    if (words_) {
        const int textWidth = static_cast<int>(std::ceil(FullAdvance(visiblePart_))) + 1;
        return {textWidth + margins.left() + margins.right() + 2 * margin(),
                metrics.height() + margins.top() + margins.bottom() + 2 * margin()};
    }
    return {metrics.horizontalAdvance(QString(QChar(0x2026)) + QLatin1Char('0')) + margins.left() + margins.right() +
                2 * margin(),
            metrics.height() + margins.top() + margins.bottom() + 2 * margin()};
}

void TextBlockLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Refresh();
}

void TextBlockLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !fitting_) {
        MeasureFont();
        updateGeometry();
        Refresh();
    }
}

}  // namespace bexaro::hosts::window
