// The key's size and look. Sizes come from the font, so keys follow the
// desktop's scaling; colours come from the palette, so they follow its theme.

#include "hosts/window/KeyButton.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace bexaro::hosts::window {
namespace {

// Captions up to this many characters are never elided, even at the window's
// smallest size: every caption of a key, as opposed to a value.
constexpr int unelidedCharacters = 8;

}  // namespace

// A caption reads in its own script's direction: in a mirrored window "8-bit",
// a value or a caption not yet translated, must not come out as "bit-8".
void KeyButton::FollowCaption() { setLayoutDirection(caption_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight); }

// The caption is set only once the button is a key: a caption given to
// QPushButton's constructor tells assistive technology of it, which would take
// the key for a plain button and keep that answer (see AccessibleWidgets.h).
KeyButton::KeyButton(const QString& caption, QWidget* parent) : QPushButton(parent), caption_(caption) {
    FollowCaption();
    setText(caption);
    connect(this, &QAbstractButton::toggled, this, [this] { Light(); });
}

void KeyButton::Caption(const QString& caption, const QString& spoken) {
    spoken_ = spoken == caption ? QString() : spoken;
    if (caption == caption_) return;
    caption_ = caption;
    FollowCaption();
    captionAdvance_ = -1;
    hint_ = leastHint_ = QSize();
    updateGeometry();
    Elide();
}

QSize KeyButton::sizeHint() const {
    if (hint_.isValid()) return hint_;
    // Polishing may change the font; measure in the one the key is drawn in.
    ensurePolished();
    const QFontMetrics metrics(font());
    // The line height serves as the padding on both sides together.
    const int width = CaptionAdvance(metrics) + metrics.height();
    const int height = QPushButton::sizeHint().height();
    hint_ = {std::max(width, height), height};
    return hint_;
}

QSize KeyButton::minimumSizeHint() const {
    if (leastHint_.isValid()) return leastHint_;
    const QFontMetrics metrics(font());
    const QSize hint = sizeHint();
    // A page has a hundred keys in a handful of fonts: each font's shortest
    // unelided caption is measured once.
    static QHash<QFont, int> shortestByFont;
    auto known = shortestByFont.constFind(font());
    if (known == shortestByFont.cend())
        known = shortestByFont.insert(font(), metrics.horizontalAdvance(QString(unelidedCharacters, QLatin1Char('0'))));
    const int shortest = *known + metrics.height();
    leastHint_ = {std::min(hint.width(), shortest), hint.height()};
    return leastHint_;
}

// The key's hint and its fit at each new width both ask for the caption's
// advance, and shaping it is most of what either costs.
int KeyButton::CaptionAdvance(const QFontMetrics& metrics) const {
    if (captionAdvance_ < 0) captionAdvance_ = metrics.horizontalAdvance(caption_);
    return captionAdvance_;
}

void KeyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    Elide();
}

void KeyButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        captionAdvance_ = -1;
        hint_ = leastHint_ = QSize();
        updateGeometry();
        Elide();
        break;
    case QEvent::PaletteChange:
        // The desktop's colours changed, or the key's own did.
        if (!lighting_) Light();
        break;
    default: break;
    }
}

namespace {

// A caption spaced into groups that is too wide for one line, such as 64
// bits in nibbles, breaks at the space nearest its middle, if both halves fit;
// one without spaces, such as 64 bits ungrouped, at its middle: a value is
// shown whole while it fits on two lines.
QString TwoLines(const QString& caption, const QFontMetrics& metrics, int room) {
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype at = caption.indexOf(QLatin1Char(' ')); at >= 0; at = caption.indexOf(QLatin1Char(' '), at + 1)) {
        if (best < 0 || std::abs(at - middle) < std::abs(best - middle)) best = at;
    }
    const bool spaced = best >= 0;
    if (!spaced) best = middle < caption.size() && caption.at(middle).isLowSurrogate() ? middle + 1 : middle;
    if (best <= 0 || best >= caption.size()) return {};
    const QString first = caption.left(best);
    const QString second = caption.mid(spaced ? best + 1 : best);
    if (metrics.horizontalAdvance(first) > room || metrics.horizontalAdvance(second) > room) return {};
    return first + QLatin1Char('\n') + second;
}

}  // namespace

void KeyButton::Elide() {
    QString shown = caption_;
    // Until the key is laid out it has no width worth eliding to.
    if (testAttribute(Qt::WA_Resized) || isVisible()) {
        const QFontMetrics metrics(font());
        const int room = width() - metrics.height();
        if (CaptionAdvance(metrics) > room) {
            shown = TwoLines(caption_, metrics, room);
            if (shown.isEmpty()) shown = metrics.elidedText(caption_, Qt::ElideLeft, room);
        }
    }
    // A caption broken onto two lines, or joined again, changes the key's height.
    const bool twoLines = shown.contains(QLatin1Char('\n'));
    if (twoLines != twoLines_) {
        twoLines_ = twoLines;
        hint_ = leastHint_ = QSize();
        updateGeometry();
    }
    // The style draws a caption in the window's direction whatever the key's
    // own: a caption of left-to-right script is embedded as such.
    const bool embedded = isLeftToRight() && QGuiApplication::isRightToLeft();
    setText(embedded ? QChar(0x202A) + shown + QChar(0x202C) : shown);
}

bool KeyButton::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) Light();
    return handled;
}

void KeyButton::Accent(int accent) {
    if (accent == accent_) return;
    accent_ = accent;
    Light();
}

namespace {

// Red, green and blue hues, far enough apart for the common colour blindnesses
// to keep them apart by lightness too.
QColor AccentHue(int accent) {
    switch (accent) {
    case 1: return {0xD0, 0x40, 0x40};
    case 2: return {0x30, 0xA0, 0x50};
    default: return {0x40, 0x70, 0xE0};
    }
}

QColor Tinted(const QColor& base, const QColor& hue, double share) {
    return QColor::fromRgbF(static_cast<float>(base.redF() * (1 - share) + hue.redF() * share),
                            static_cast<float>(base.greenF() * (1 - share) + hue.greenF() * share),
                            static_cast<float>(base.blueF() * (1 - share) + hue.blueF() * share));
}

// The style keeps each key face it draws for the palette it was drawn in,
// known by the palette's identity rather than its colours; and every lit key
// holds a palette of its own, so a page of tinted bits would draw each face
// afresh. Keys lit alike paint in one palette of those colours instead.
const QPalette& SharedPalette(const QPalette& palette) {
    // A handful of tints, in at most a couple of desktop palettes.
    constexpr std::size_t mostPalettes = 32;
    static std::vector<QPalette> shared;
    for (const QPalette& known : shared) {
        if (known == palette) return known;
    }
    if (shared.size() == mostPalettes) shared.clear();
    shared.push_back(palette);
    return shared.back();
}

}  // namespace

void KeyButton::paintEvent(QPaintEvent* event) {
    if (!lit_) {
        QPushButton::paintEvent(event);
        return;
    }
    // What QPushButton paints, in the shared palette of the key's colours.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    option.palette = SharedPalette(option.palette);
    option.palette.setCurrentColorGroup(group);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void KeyButton::Light() {
    lighting_ = true;
    LightNow();
    lighting_ = false;
}

void KeyButton::LightNow() {
    const bool checked = isCheckable() && isChecked();
    if (!checked && accent_ == 0) {
        // An empty palette inherits every colour again, now and after any change.
        if (lit_) setPalette(QPalette());
        lit_ = false;
        return;
    }
    lit_ = true;
    const QPalette desktop = QApplication::palette(this);
    QPalette lit;
    // Only the usable states light up: a disabled key keeps its unavailable look.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QColor button = desktop.color(group, checked ? QPalette::Highlight : QPalette::Button);
        if (accent_ != 0) button = Tinted(button, AccentHue(accent_), checked ? 0.45 : 0.3);
        lit.setColor(group, QPalette::Button, button);
        if (checked) lit.setColor(group, QPalette::ButtonText, desktop.color(group, QPalette::HighlightedText));
    }
    setPalette(lit);
}

}  // namespace bexaro::hosts::window
