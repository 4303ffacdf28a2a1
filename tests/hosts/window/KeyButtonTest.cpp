// A key's face as the style is asked to draw it: keys lit alike are drawn in one
// palette, so that the style draws their face once and takes it from its cache
// after that, yet each in its own colours and its own window's colour group.
// And a key's size and fit, measured once, follow its caption and its font.

#include "hosts/window/KeyButton.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>

using bexaro::hosts::window::KeyButton;

namespace {

// The palette each key was last asked to be drawn in.
class PaletteLog : public QProxyStyle {
public:
    PaletteLog() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButton) drawnIn[widget] = option->palette;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable std::map<const QWidget*, QPalette> drawnIn;
};

}  // namespace

class KeyButtonTest : public QObject {
    Q_OBJECT

private slots:
    void KeysLitAlikeAreDrawnInOnePalette() {
        PaletteLog style;
        QWidget window;
        window.setStyle(&style);
        auto* red = new KeyButton(QStringLiteral("1"), &window);
        auto* alsoRed = new KeyButton(QStringLiteral("0"), &window);
        auto* green = new KeyButton(QStringLiteral("1"), &window);
        auto* checked = new KeyButton(QStringLiteral("HEX"), &window);
        auto* plain = new KeyButton(QStringLiteral("7"), &window);
        red->Accent(1);
        alsoRed->Accent(1);
        green->Accent(2);
        checked->setCheckable(true);
        checked->setChecked(true);
        for (KeyButton* key : {red, alsoRed, green, checked, plain}) {
            key->setStyle(&style);
            (void)key->grab();
        }
        const auto drawn = [&](const KeyButton* key) { return style.drawnIn.at(key); };

        // Each in the colours of its own palette...
        for (KeyButton* key : {red, alsoRed, green, checked, plain}) {
            QCOMPARE(drawn(key).color(QPalette::Active, QPalette::Button),
                     key->palette().color(QPalette::Active, QPalette::Button));
            QCOMPARE(drawn(key).color(QPalette::Inactive, QPalette::ButtonText),
                     key->palette().color(QPalette::Inactive, QPalette::ButtonText));
            QCOMPARE(drawn(key).currentColorGroup(), key->palette().currentColorGroup());
        }
        QVERIFY(drawn(red).color(QPalette::Button) != drawn(green).color(QPalette::Button));
        QVERIFY(drawn(checked).color(QPalette::Button) != drawn(plain).color(QPalette::Button));
        // ...and keys of the same colours in one palette, which the style knows by its key.
        QVERIFY(red->palette().cacheKey() != alsoRed->palette().cacheKey());
        QCOMPARE(drawn(red).cacheKey(), drawn(alsoRed).cacheKey());
        QVERIFY(drawn(red).cacheKey() != drawn(green).cacheKey());
    }

    void ADisabledKeyIsDrawnInItsOwnColourGroup() {
        PaletteLog style;
        QWidget window;
        window.setStyle(&style);
        auto* enabled = new KeyButton(QStringLiteral("1"), &window);
        auto* disabled = new KeyButton(QStringLiteral("1"), &window);
        for (KeyButton* key : {enabled, disabled}) {
            key->setStyle(&style);
            key->Accent(3);
        }
        (void)enabled->grab();
        disabled->setEnabled(false);
        (void)disabled->grab();
        QCOMPARE(style.drawnIn.at(disabled).currentColorGroup(), QPalette::Disabled);
        QVERIFY(style.drawnIn.at(enabled).currentColorGroup() != QPalette::Disabled);
        QCOMPARE(style.drawnIn.at(disabled).cacheKey(), style.drawnIn.at(enabled).cacheKey());
    }

    // The caption's measure is kept: a new caption or a new font measures again.
    void TheHintAndTheFitFollowTheCaptionAndTheFont() {
        KeyButton key(QStringLiteral("1"));
        const int one = key.sizeHint().width();
        key.Caption(QStringLiteral("1010 1010 1010"));
        const int twelve = key.sizeHint().width();
        QVERIFY(twelve > one);
        key.resize(key.sizeHint());
        QCOMPARE(key.text(), QStringLiteral("1010 1010 1010"));

        QFont larger = key.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        key.setFont(larger);
        // Wide enough for the caption in the new font, whatever it was in the old.
        QVERIFY(key.sizeHint().width() > QFontMetrics(larger).horizontalAdvance(key.Caption()));
        // In twice the font the caption no longer fits the width it had: it breaks or elides.
        key.resize(twelve, key.height());
        QVERIFY(key.text() != QStringLiteral("1010 1010 1010"));

        key.Caption(QStringLiteral("1"));
        QVERIFY(key.sizeHint().width() < twelve);
    }
};

QTEST_MAIN(KeyButtonTest)
#include "KeyButtonTest.moc"
