// The window over the float page on Qt's offscreen platform: the bit keys drawn
// in the tint of their field (sign, exponent, fraction) as the format changes,
// lit or not, in a light palette and a dark one, the keys above the width
// untinted and disabled; and the rows and fields of the value drawn whole as
// the page writes them, only the bits spaced out.

#include "hosts/window/PageWindow.h"

#include "WindowTesting.h"

#include "hosts/window/KeyButton.h"
#include "platform/ApplicationData.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdlib>
#include <vector>

using bexaro::hosts::window::KeyButton;
using bexaro::platform::ApplicationData;
using window_testing::Type;

namespace {

// The tint a person sees on a key's face: none (grey), or which of red, green
// and blue leads. It is the accent's number as the page gives it (1 to 3).
enum class Tint { None, Red, Green, Blue };

const char* TintName(Tint tint) {
    switch (tint) {
    case Tint::None: return "none";
    case Tint::Red: return "red";
    case Tint::Green: return "green";
    case Tint::Blue: return "blue";
    }
    return "?";
}

// The face's colour, away from the caption in the middle and the frame at the
// edges: the mean of a patch in the left quarter.
QColor FaceColour(QWidget& key) {
    const QImage image = key.grab().toImage();
    const int right = std::max(3, image.width() / 4);
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int y = image.height() / 3; y <= image.height() * 2 / 3; ++y) {
        for (int x = 3; x <= right; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.redF();
            green += pixel.greenF();
            blue += pixel.blueF();
            ++count;
        }
    }
    return QColor::fromRgbF(static_cast<float>(red / count), static_cast<float>(green / count),
                            static_cast<float>(blue / count));
}

Tint TintOf(const QColor& face) {
    const int red = face.red(), green = face.green(), blue = face.blue();
    // A grey face, or one of the palette's own slight cast.
    if (std::max({red, green, blue}) - std::min({red, green, blue}) < 12) return Tint::None;
    if (red >= green && red >= blue) return Tint::Red;
    return green >= blue ? Tint::Green : Tint::Blue;
}

// How far apart two colours are, in steps of 1/255 over the three channels.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The exact value of -2^-1074, the least negative double: -5^1074 × 10^-1074,
// its digits worked out here by long multiplication.
QString LeastDoubleExact() {
    std::vector<int> digits{1};  // least significant first
    for (int i = 0; i < 1074; ++i) {
        int carry = 0;
        for (int& digit : digits) {
            const int product = digit * 5 + carry;
            digit = product % 10;
            carry = product / 10;
        }
        if (carry != 0) digits.push_back(carry);
    }
    QString text = QStringLiteral("-");
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) text += QChar(u'0' + *digit);
    const auto exponent = static_cast<qsizetype>(digits.size()) - 1 - 1074;
    text.insert(2, QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text + QStringLiteral("e%1").arg(exponent);
}

// The field of the bit in a format of that width and fraction width, as its tint.
Tint FieldTint(int bit, int width, int fractionBits) {
    if (bit >= width) return Tint::None;
    if (bit == width - 1) return Tint::Red;
    return bit >= fractionBits ? Tint::Green : Tint::Blue;
}

}  // namespace

class FloatWindowTest : public QObject, public window_testing::WindowFixture {
    Q_OBJECT

private:
    KeyButton* Bit(int bit) const {
        return dynamic_cast<KeyButton*>(Element<QPushButton>(QStringLiteral("bit%1").arg(bit).toStdU16String()));
    }
    QString Drawn(std::u16string_view id) const {
        const auto* label = Element<QLabel>(id);
        return label ? label->text() : QStringLiteral("(no label)");
    }
    // Every bit key's tint as drawn, against its field, and enabled only within the width.
    void ExpectFieldTints(int width, int fractionBits) {
        for (int bit = 0; bit < 64; ++bit) {
            KeyButton* key = Bit(bit);
            QVERIFY2(key && key->isVisible(), qPrintable(QStringLiteral("bit %1 is not on screen").arg(bit)));
            const Tint want = FieldTint(bit, width, fractionBits);
            const QColor face = FaceColour(*key);
            QVERIFY2(TintOf(face) == want, qPrintable(QStringLiteral("bit %1 is drawn %2 (%3), not %4")
                                                          .arg(bit)
                                                          .arg(QLatin1String(TintName(TintOf(face))))
                                                          .arg(face.name())
                                                          .arg(QLatin1String(TintName(want)))));
            QCOMPARE(key->Accent(), static_cast<int>(want));
            QCOMPARE(key->isEnabled(), bit < width);
        }
    }

private slots:
    void init() { QVERIFY(Open(u"float")); }

    void cleanup() {
        window.reset();
        ApplicationData::Current()->LocalState()->Load({});
        ApplicationData::Current()->LocalSettings()->Load({});
    }

    void eachFieldOfTheBitsHasItsOwnTint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fractionBits");
        QTest::newRow("f32, the start") << "" << 32 << 23;
        QTest::newRow("F3 f16") << "F3" << 16 << 10;
        QTest::newRow("F4 bf16") << "F4" << 16 << 7;
        QTest::newRow("F12 f64") << "F12" << 64 << 52;
        QTest::newRow("F5 e5m2") << "F5" << 8 << 2;
        QTest::newRow("F6 e4m3") << "F6" << 8 << 3;
        QTest::newRow("F3 F2: f16, then f32 again") << "F3 F2" << 32 << 23;
        QTest::newRow("F12 F6 F3: f64, e4m3, then f16") << "F12 F6 F3" << 16 << 10;
    }

    void eachFieldOfTheBitsHasItsOwnTint() {
        QFETCH(QString, typed);
        QFETCH(int, width);
        QFETCH(int, fractionBits);
        // The start is drawn before any key, so each row changes what is on screen.
        ExpectFieldTints(32, 23);
        Type(window.get(), typed);
        ExpectFieldTints(width, fractionBits);
    }

    // A set bit is lit in the highlight colour, tinted still: its field shows lit or not.
    void litBitsKeepTheirFieldsApart() {
        Type(window.get(), QStringLiteral("F3"));
        const QColor unlit[] = {FaceColour(*Bit(15)), FaceColour(*Bit(14)), FaceColour(*Bit(0))};
        for (int bit = 0; bit < 16; ++bit) QTest::mouseClick(Bit(bit), Qt::LeftButton);
        QCOMPARE(window->Display()->text(), QStringLiteral("-nan"));
        for (int bit = 0; bit < 16; ++bit) QVERIFY(Bit(bit)->isChecked());
        const QColor lit[] = {FaceColour(*Bit(15)), FaceColour(*Bit(14)), FaceColour(*Bit(0))};
        for (int a = 0; a < 3; ++a) {
            QVERIFY2(Distance(lit[a], unlit[a]) >= 24,
                     qPrintable(lit[a].name() + QStringLiteral(" lit, unlit ") + unlit[a].name()));
            for (int b = a + 1; b < 3; ++b) {
                QVERIFY2(Distance(lit[a], lit[b]) >= 24,
                         qPrintable(lit[a].name() + QStringLiteral(" and ") + lit[b].name()));
            }
        }
        // Every key of a field is lit alike.
        QVERIFY(Distance(FaceColour(*Bit(10)), lit[1]) < 6);
        QVERIFY(Distance(FaceColour(*Bit(9)), lit[2]) < 6);
    }

    void theTintsFollowADarkPalette() {
        const QPalette before = QApplication::palette();
        const QString styleBefore = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 32));
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        QApplication::setPalette(dark);
        // Widgets hear of a new palette through posted events.
        QCoreApplication::processEvents();

        ExpectFieldTints(32, 23);
        for (const int bit : {31, 30, 0, 32}) {
            QVERIFY2(FaceColour(*Bit(bit)).lightness() < 128, qPrintable(FaceColour(*Bit(bit)).name()));
        }
        QApplication::setPalette(before);
        QApplication::setStyle(styleBefore);
        QCoreApplication::processEvents();
        QVERIFY(FaceColour(*Bit(31)).lightness() >= 128);
        QCOMPARE(TintOf(FaceColour(*Bit(31))), Tint::Red);
    }

    // The rows show the page's texts as they are; only the bits are spaced out,
    // in fours, and not once grouping is off.
    void theRowsShowThePagesTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("hexFloat");
        QTest::addColumn<QString>("bits");
        QTest::addColumn<QString>("bitsUngrouped");
        QTest::newRow("f64 0.1 + 0.2") << "F12 0 . 1 + 0 . 2 Return"
                                       << "0.30000000000000004"
                                       << "0.3000000000000000444089209850062616169452667236328125"
                                       << "0x1.3333333333334p-2"
                                       << "3FD3 3333 3333 3334"
                                       << "3FD3333333333334";
        QTest::newRow("f32 0.1") << "0 . 1 Return"
                                 << "0.1"
                                 << "0.100000001490116119384765625"
                                 << "0x1.99999ap-4"
                                 << "3DCC CCCD"
                                 << "3DCCCCCD";
        QTest::newRow("seven digits, never grouped") << "1 2 3 4 5 6 7"
                                                     << "1234567"
                                                     << "1234567"
                                                     << "0x1.2d687p+20"
                                                     << "4996 B438"
                                                     << "4996B438";
        // Its exact value has 751 digits.
        QTest::newRow("f64 the least negative") << "F12 0 u F9"
                                                << "-5e-324" << LeastDoubleExact() << "-0x0.0000000000001p-1022"
                                                << "8000 0000 0000 0001"
                                                << "8000000000000001";
        QTest::newRow("f16 1 / 0") << "F3 1 / 0 Return"
                                   << "inf"
                                   << "inf"
                                   << "inf"
                                   << "7C00"
                                   << "7C00";
    }

    void theRowsShowThePagesTexts() {
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(QString, exact);
        QFETCH(QString, hexFloat);
        QFETCH(QString, bits);
        QFETCH(QString, bitsUngrouped);
        Type(window.get(), typed);
        QCOMPARE(window->Display()->text(), display);
        // A long exact value wraps onto lines of its own once the window has laid it out.
        QTRY_COMPARE(Drawn(u"exact").remove(QLatin1Char('\n')), exact);
        QCOMPARE(Drawn(u"hexfloat"), hexFloat);
        QCOMPARE(Drawn(u"bits"), bits);
        window->GroupDigits(false);
        QCOMPARE(Drawn(u"bits"), bitsUngrouped);
        QCOMPARE(window->Display()->text(), display);
        window->GroupDigits(true);
    }

    // The fields keep room for their widest values: none is ever cut short.
    void theFieldsShowWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("f64 the least negative")
            << "F12"
            << "-0x1p-1074"
            << "-5e-324" << QStringList{"1", "0", "-1022", "0000000000001", "subnormal"};
        QTest::newRow("f64 a signaling NaN")
            << "F12"
            << "-snan"
            << "-snan" << QStringList{"1", "2047", "–", "0000000000001", "signaling NaN"};
        QTest::newRow("f64 the most negative")
            << "F12"
            << "-0x1.fffffffffffffp1023"
            << "-1.7976931348623157e+308" << QStringList{"1", "2046", "1023", "FFFFFFFFFFFFF", "normal"};
        QTest::newRow("f32 a quiet NaN") << ""
                                         << "nan"
                                         << "nan" << QStringList{"0", "255", "–", "400000", "quiet NaN"};
    }

    void theFieldsShowWhole() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, display);
        QFETCH(QStringList, fields);
        Type(window.get(), typed);
        QGuiApplication::clipboard()->setText(pasted);
        Type(window.get(), QStringLiteral("Ctrl+V"));
        QCOMPARE(window->Display()->text(), display);
        // Once the window has laid the new texts out.
        QTRY_COMPARE(Drawn(u"sign"), fields[0]);
        QTRY_COMPARE(Drawn(u"exponent"), fields[1]);
        QTRY_COMPARE(Drawn(u"unbiased"), fields[2]);
        QTRY_COMPARE(Drawn(u"fraction"), fields[3]);
        QTRY_COMPARE_WITH_TIMEOUT(Drawn(u"class"), fields[4], 2000);
    }
};

QTEST_MAIN(FloatWindowTest)
#include "FloatWindowTest.moc"
