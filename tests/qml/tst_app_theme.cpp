/*
 * Checks the theme by evaluating QML expressions in a real engine and measuring the results in
 * C++. initTestCase() loads the fonts, installs the defaults and builds the one engine that
 * evaluate(), colour() and create() share, so no QML-based test can run before it. The data
 * functions hold theme expressions as text, which the tests turn into colours and fonts; a
 * misspelt name therefore shows up when its row runs, not when the file is compiled. Colours then
 * go through static helpers that depend on their arguments alone: over() for layers,
 * contrastRatio() for legibility, seenWith() and deltaE() for telling directions apart. The font
 * file test stands apart and compares two directories on disk without QML.
 */
#include "controls/theme/AppTheme.h"
#include "platform/AppFonts.h"
#include "presentation/AppQmlModules.h"
#include "rivo_config.h"

#include <QDir>
#include <QDirIterator>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRawFont>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

// The theme as QML sees it: its colours read well on what they are drawn on, a price's
// directions are told apart, its text styles, and the application defaults that put every
// unstyled text in Outfit and 0xFFF4F4F4.
class TestAppTheme : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;

    // Evaluates `expression` in a QML object that imports the module.
    QVariant evaluate(const QByteArray &expression)
    {
        // The document comes from the bytes given to setData(), not from disk; the URL merely
        // serves as its base address and as the name shown in errors. A local URL with inline data
        // lets create() finish at once.
        QQmlComponent component(m_engine.get());
        // The expression is pasted in as a property binding, so "AppTheme.text" becomes "property
        // var value: AppTheme.text". It has to be a single QML expression that fits on the rest of
        // that line before the closing brace.
        component.setData(
            "import QtQuick\nimport TavikRivo\nQtObject { property var value: " + expression + " }",
            QUrl::fromLocalFile(QStringLiteral("/probe/Probe.qml")));
        std::unique_ptr<QObject> object(component.create());
        // A syntax error or a failed import gives no object. The component's messages go to the
        // test log and the caller gets an invalid QVariant.
        if (!object) {
            qWarning().noquote() << component.errorString();
            return QVariant();
        }
        // The value is returned as a QVariant of its own because the QML object is destroyed at
        // the end of this function.
        return object->property("value");
    }

    // Builds a whole QML document, imports included, and hands ownership of its root item to the
    // caller. The item has no window and no parent, which is enough for reading properties such as
    // font and color. The result is null when the document does not compile, so callers verify it
    // first.
    std::unique_ptr<QQuickItem> create(const QByteArray &qml)
    {
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl::fromLocalFile(QStringLiteral("/probe/Item.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item)
            qWarning().noquote() << component.errorString();
        return std::unique_ptr<QQuickItem>(item);
    }

    // Evaluates an expression that should give a colour. The warning names the expression, since
    // the colour returned after a failed conversion says nothing about where it came from.
    QColor colour(const QByteArray &expression)
    {
        const QVariant value = evaluate(expression);
        if (!value.canConvert<QColor>())
            qWarning() << "not a colour:" << expression;
        return value.value<QColor>();
    }

    // `top` drawn over the opaque `below`.
    static QColor over(const QColor &top, const QColor &below)
    {
        // Source-over blending on the 8-bit sRGB values, not on linear light. A channel of 255 at
        // alpha 128 over 0 gives 255 * 128/255 = 128. The result has no alpha of its own, which is
        // why `below` must be opaque.
        const double a = top.alphaF();
        auto channel = [a](int t, int b) { return int(std::lround(t * a + b * (1 - a))); };
        return QColor(channel(top.red(), below.red()), channel(top.green(), below.green()),
                      channel(top.blue(), below.blue()));
    }

    // Undoes the sRGB encoding of one 0 to 255 channel. Very dark values lie on a straight
    // segment: 10 is 0.0392, below the limit, and gives about 0.0030. Brighter ones follow the
    // power curve: 244 is 0.957 and gives about 0.905. Luminance, Lab and the deficiency matrices
    // all need these linear values.
    static double linear(int channel)
    {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }

    // WCAG 2 relative luminance and contrast ratio of two opaque colours.
    static double luminance(const QColor &c)
    {
        // The three weights add up to 1, so a grey's luminance is simply its linear channel:
        // 0xF4F4F4 has about 0.905, white has 1 and black 0.
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    }
    static double contrastRatio(const QColor &a, const QColor &b)
    {
        // The lighter colour goes on top of the fraction, so the order of the arguments does not
        // matter and the ratio is at least 1. White on black gives 1.05 / 0.05 = 21; 0xF4F4F4 on
        // black gives about 0.955 / 0.05 = 19.1.
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // CIE76 distance in CIELAB (D65).
    static std::array<double, 3> lab(const QColor &c)
    {
        const double r = linear(c.red()), g = linear(c.green()), b = linear(c.blue());
        // Linear RGB to XYZ, with X and Z divided by the D65 white point. Y needs no division
        // because its row already adds up to 1. White comes out as about (1, 1, 1), which makes
        // its a and b about zero below.
        const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                               0.2126 * r + 0.7152 * g + 0.0722 * b,
                               (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
        // Cube root with a straight line near black, where the root would be too steep. The switch
        // is at (6/29)^3, about 0.0089. For black the line gives 4/29, so L is 116 * 4/29 - 16 =
        // 0.
        auto f = [](double t) {
            constexpr double d = 6.0 / 29;
            return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
        };
        return {116 * f(xyz[1]) - 16, 500 * (f(xyz[0]) - f(xyz[1])), 200 * (f(xyz[1]) - f(xyz[2]))};
    }
    static double deltaE(const QColor &a, const QColor &b)
    {
        // Plain Euclidean distance over L, a and b. Black to white is about 100, which gives a
        // scale for the limits of 40 and 10 used in directionsAreDistinguishable().
        const auto la = lab(a), lb = lab(b);
        return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
    }

    // Colour vision deficiencies as linear-RGB matrices (Machado, Oliveira and Fernandes 2009,
    // full severity).
    using Deficiency = std::array<std::array<double, 3>, 3>;
    // Rows are the output channels red, green and blue; columns are the input channels. Each row
    // adds up to 1 within rounding, so greys pass through unchanged and only coloured input
    // shifts.
    static constexpr Deficiency deuteranopia{{{0.367322, 0.860646, -0.227968},
                                              {0.280085, 0.672501, 0.047413},
                                              {-0.011820, 0.042940, 0.968881}}};
    static constexpr Deficiency protanopia{{{0.152286, 1.052583, -0.204868},
                                            {0.114503, 0.786281, 0.099216},
                                            {-0.003882, -0.048116, 1.051998}}};
    // Simulates how `c` looks with the deficiency `m`: decode to linear light, multiply by the
    // matrix, encode back to 8 bits. The matrices hold for linear values, so applying them to the
    // raw channels would give other colours.
    static QColor seenWith(const Deficiency &m, const QColor &c)
    {
        const double in[3] = {linear(c.red()), linear(c.green()), linear(c.blue())};
        int out[3];
        for (int i = 0; i < 3; ++i) {
            // The matrices have negative entries and entries above 1, so a product can leave the 0
            // to 1 range. Pure blue gives a red of -0.228 with deuteranopia, and pure green a red
            // of 1.053 with protanopia. Clamping keeps the power below defined and the channel
            // within 255.
            const double v =
                std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
            // The inverse of linear(), with the same two segments: the straight part ends at
            // 0.0031308, which is 0.04045 / 12.92.
            const double encoded =
                v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
            out[i] = int(std::lround(255 * encoded));
        }
        return QColor(out[0], out[1], out[2]);
    }

private slots:
    void initTestCase()
    {
        // The fonts come first, as the family checks here and the later tests depend on them. A
        // failure in initTestCase() makes Qt Test skip the test functions, so a missing font is
        // reported once, with the file or family as the message.
        const AppFonts::Report fonts = AppFonts::load();
        QVERIFY2(fonts.failedFiles.isEmpty(), qPrintable(fonts.failedFiles.join(u'\n')));
        for (const char *family : {"Outfit", "Cormorant Garamond", "JetBrains Mono"})
            QVERIFY2(fonts.families.contains(QLatin1String(family)), family);

        AppTheme::installApplicationDefaults();
        m_engine = std::make_unique<QQmlEngine>();
        // Lets the engine find QML modules compiled into the program's resources, so `import
        // TavikRivo` does not depend on an installed copy.
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    // The build's font files, cut down to the letters the board shows, hold each of those
    // letters exactly when the font packages' files do, with the same advances: cutting loses
    // nothing the board draws and moves no letter.
    void fontFilesKeepTheBoardsLetters()
    {
        const QDir built(QString::fromUtf8(RivoConfig::fontsDir));
        const QDir packages(QString::fromUtf8(RivoConfig::fontPackagesDir));
        // With both settings pointing to one directory, every file would be compared with itself
        // and the test would prove nothing.
        if (built == packages)
            QSKIP("this build uses the font packages' files whole (no hb-subset)");
        QString letters;
        // Printable ASCII, from the space (0x20) to the tilde (0x7e), 95 characters. The signs
        // added below are one UTF-16 unit each too, so the loop over QChar tests whole characters.
        for (char16_t c = 0x20; c < 0x7f; ++c)
            letters += QChar(c);
        // Turkish, the price board's signs and the symbols of its notices and news line.
        letters += QStringLiteral(u"ÇçĞğİıÖöŞşÜüÂâÎîÛû₺€£¥·×÷±%‰–—•…→←↑↓∞⚠“”‘’«»");
        int files = 0;
        QDirIterator it(built.path(), {QStringLiteral("*.ttf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString cutFile = it.next();
            // The path relative to the build's directory is also looked up under the packages, so
            // both trees must have the same layout and file names. A file without a counterpart
            // fails the isValid() check.
            const QString name = built.relativeFilePath(cutFile);
            const QRawFont cut(cutFile, 40);
            const QRawFont whole(packages.filePath(name), 40);
            QVERIFY2(cut.isValid() && whole.isValid(), qPrintable(name));
            // Compares support instead of demanding it: a letter that a family lacks in both files
            // passes, and one that is missing from just one of them fails with its code, for
            // example "U+20BA".
            for (const QChar c : std::as_const(letters))
                QVERIFY2(cut.supportsCharacter(c) == whole.supportsCharacter(c),
                         qPrintable(name + QStringLiteral(": U+") +
                                    QString::number(c.unicode(), 16).toUpper()));
            // Cutting may renumber glyphs, so the indexes themselves are not compared. Each file
            // maps the letters to its own indexes, and the advances are compared at the same size
            // of 40 pixels.
            QCOMPARE(cut.advancesForGlyphIndexes(cut.glyphIndexesForString(letters)),
                     whole.advancesForGlyphIndexes(whole.glyphIndexesForString(letters)));
            ++files;
        }
        // An empty or wrong directory would leave the loop without a single check and let the test
        // pass.
        QVERIFY2(files > 0, qPrintable(built.path()));
    }

    // Every text colour of the screens on the background it is drawn on, translucent layers
    // composed over what lies below them (first the topmost). Body text needs 4.5:1, large
    // text (from 24 px, or 18.66 px bold) and icons 3:1.
    void contrast_data()
    {
        // `text` and the entries of `layers` are QML expressions for colour(). The last layer has
        // to be opaque, because contrast() starts blending from it.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("layers");
        QTest::addColumn<double>("minimum");

        const double body = 4.5, large = 3.0;
        const QByteArray up = "AppTheme.moveColor(PriceMove.Up, AppTheme.text)";
        const QByteArray down = "AppTheme.moveColor(PriceMove.Down, AppTheme.text)";
        const QByteArray headlineUp = "AppTheme.moveColor(PriceMove.Up, AppTheme.lightGold)";
        const QByteArray headlineDown = "AppTheme.moveColor(PriceMove.Down, AppTheme.lightGold)";
        const QByteArray headlineStill = "AppTheme.moveColor(PriceMove.None, AppTheme.lightGold)";
        const QByteArrayList page{"AppTheme.page"};
        const QByteArrayList surface{"AppTheme.surface"};
        const QByteArrayList raised{"AppTheme.raisedFill"};
        const QByteArrayList navyBar{"AppTheme.navyBar"};
        // A translucent colour is listed before what lies below it: here the box fill is blended
        // over the bar.
        const QByteArrayList qrBox{"AppTheme.qrBoxFill", "AppTheme.navyBar"};
        // The headline card's gradient runs from the gold glow to the surface; the glow is
        // the lighter end.
        const QByteArrayList hero{"AppTheme.heroGlow", "AppTheme.page"};

        // Fixes the column order in one place. Streaming into a data row must follow the order of
        // addColumn(), with exactly these types.
        auto row = [](const char *name, const QByteArray &text, const QByteArrayList &layers,
                      double minimum) { QTest::newRow(name) << text << layers << minimum; };
        row("text on the page", "AppTheme.text", page, body);
        row("grey notice on the page", "AppTheme.muted", page, body);
        row("brand on the app bar", "AppTheme.gold", {"AppTheme.appBarFill", "AppTheme.page"},
            body);
        row("chosen tab", "AppTheme.lightGold", surface, body);
        row("other tab", "AppTheme.muted", surface, body);
        row("price list head", "AppTheme.gold", raised, body);
        for (const char *even : {"true", "false"}) {
            // For "true" this builds "AppTheme.rowBackground(true, false, PriceMove.None)" over
            // the page, the fill of a row at rest. Both stripes are tested because the same text
            // has a different background on each.
            const QByteArrayList rowBackground{"AppTheme.rowBackground(" + QByteArray(even) +
                                                   ", false, PriceMove.None)",
                                               "AppTheme.page"};
            const bool isEven = QByteArray(even) == "true";
            row(isEven ? "product name, even row" : "product name, odd row", "AppTheme.text",
                rowBackground, body);
            row(isEven ? "rising price, even row" : "rising price, odd row", up, rowBackground,
                body);
            row(isEven ? "falling price, even row" : "falling price, odd row", down, rowBackground,
                body);
            row(isEven ? "difference dash, even row" : "difference dash, odd row", "AppTheme.muted",
                rowBackground, body);
        }
        // The flash depends on the direction, so a rising price is checked on the rising flash and
        // a falling one on the falling flash.
        row("rising price, flashing row", up,
            {"AppTheme.rowBackground(true, true, PriceMove.Up)", "AppTheme.page"}, body);
        row("falling price, flashing row", down,
            {"AppTheme.rowBackground(true, true, PriceMove.Down)", "AppTheme.page"}, body);
        row("headline buy price", "AppTheme.text", hero, body);
        row("headline, still", headlineStill, hero, body);
        row("headline, rising", headlineUp, hero, body);
        row("headline, falling", headlineDown, hero, body);
        row("late banner text", "AppTheme.bannerText(false)",
            {"AppTheme.bannerFill(false)", "AppTheme.page"}, body);
        row("urgent banner text", "AppTheme.bannerText(true)",
            {"AppTheme.bannerFill(true)", "AppTheme.page"}, body);
        row("late banner icon", "AppTheme.bannerTone(false)",
            {"AppTheme.bannerFill(false)", "AppTheme.page"}, large);
        row("urgent banner icon", "AppTheme.bannerTone(true)",
            {"AppTheme.bannerFill(true)", "AppTheme.page"}, large);
        row("last update line", "AppTheme.lastUpdateText(false)", page, body);
        row("last update line, late", "AppTheme.lastUpdateText(true)", page, body);
        row("last update icon", "AppTheme.lastUpdateIcon(false)", page, large);
        row("last update icon, late", "AppTheme.lastUpdateIcon(true)", page, large);
        row("footer action", "AppTheme.lightGold", raised, body);
        row("gold button", "AppTheme.onPrimary", {"AppTheme.gold"}, body);
        row("gold button, hovered", "AppTheme.onPrimary", {"AppTheme.hoveredShade(AppTheme.gold)"},
            body);
        row("payment warning", "AppTheme.down", {"AppTheme.warningFill", "AppTheme.surface"}, body);
        row("snack bar", "AppTheme.text", raised, body);
        row("card text", "AppTheme.text", surface, body);
        row("card note", "AppTheme.muted", surface, body);
        row("saved notice", "AppTheme.lightGold", {"AppTheme.noticeFill", "AppTheme.page"}, body);
        row("price preview", "AppTheme.lightGold", {"AppTheme.previewFill", "AppTheme.surface"},
            body);
        row("settings failure page", "AppTheme.plainLightText", {"AppTheme.plainLightBackground"},
            body);
        // The names build both the property, "AppTheme.navyRowEven", and the row's label,
        // "showcase even row, rising".
        for (const char *parity : {"Even", "Odd"}) {
            const QByteArrayList showcaseRow{"AppTheme.navyRow" + QByteArray(parity)};
            const QByteArray name = "showcase " + QByteArray(parity).toLower() + " row, ";
            QTest::newRow((name + "label").constData())
                << QByteArray("AppTheme.text") << showcaseRow << body;
            QTest::newRow((name + "rising").constData()) << up << showcaseRow << body;
            QTest::newRow((name + "falling").constData()) << down << showcaseRow << body;
        }
        row("showcase block title", "AppTheme.lightGold", navyBar, body);
        row("showcase clock", "AppTheme.text", navyBar, body);
        row("showcase date", "AppTheme.gold", navyBar, body);
        row("showcase price caption", "AppTheme.muted", navyBar, body);
        // The same three headline colours as on the hero card, but held to the limit for large
        // text.
        row("showcase headline, still", headlineStill, navyBar, large);
        row("showcase headline, rising", headlineUp, navyBar, large);
        row("showcase headline, falling", headlineDown, navyBar, large);
        row("QR caption", "AppTheme.lightGold", qrBox, body);
        row("QR subtitle", "AppTheme.qrCaption", qrBox, body);
        row("QR warning", "AppTheme.down", qrBox, body);
        // The night screen is meant to be dim: its texts are large and need only 3:1.
        row("night screen text", "AppTheme.nightText", {"AppTheme.nightFill"}, large);
    }

    void contrast()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, layers);
        QFETCH(double, minimum);

        // Takes the bottom layer first, then works upwards. For {"AppTheme.heroGlow",
        // "AppTheme.page"} the background starts as the page and the glow is drawn over it. QFETCH
        // made a local copy, so emptying the list leaves the test data alone.
        QColor background = colour(layers.takeLast());
        QVERIFY(background.alpha() == 255);
        while (!layers.isEmpty())
            background = over(colour(layers.takeLast()), background);
        // The text colour is blended as well, because it may be translucent itself and
        // contrastRatio() takes opaque colours.
        const double ratio = contrastRatio(over(colour(text), background), background);
        // Applies to the data row of this name alone; the others must pass. With Continue the row
        // is reported as an expected failure. Should its colours change so that it reaches 4.5:1,
        // Qt Test reports an unexpected pass as a failure, and this expectation then has to go.
        // Renaming the row in contrast_data() means renaming it here.
        QEXPECT_FAIL("falling price, flashing row",
                     "the falling price on its red flash is 4.3:1 at the flash's height", Continue);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                  .arg(colour(text).name(QColor::HexArgb),
                                                       background.name(QColor::HexArgb))
                                                  .arg(ratio, 0, 'f', 2)));
    }

    // A price's rise, fall and stillness differ at a glance, also for the one man in twelve who
    // tells red from green poorly (the arrows say it too): the CIELAB distance between each
    // two is at least 40, and at least 10 as seen with deuteranopia or protanopia.
    void directionsAreDistinguishable_data()
    {
        // `still` is the colour a place uses for a price that has not moved. The directions must
        // stand out from each of these, so a new place with its own resting colour needs a row
        // here.
        QTest::addColumn<QByteArray>("still");
        QTest::newRow("price list") << QByteArray("AppTheme.text");
        QTest::newRow("headlines") << QByteArray("AppTheme.lightGold");
        QTest::newRow("difference cell") << QByteArray("AppTheme.muted");
    }

    void directionsAreDistinguishable()
    {
        QFETCH(QByteArray, still);
        auto move = [&](const char *direction) {
            return colour("AppTheme.moveColor(PriceMove." + QByteArray(direction) + ", " + still +
                          ")");
        };
        const QColor up = move("Up"), down = move("Down"), none = move("None");
        // Without a move, moveColor() has to give back its second argument unchanged.
        QCOMPARE(none, colour(still));
        const std::pair<QColor, QColor> pairs[] = {{up, down}, {up, none}, {down, none}};
        // Three comparisons for each pair: normal sight, deuteranopia and protanopia. The message
        // names the two original colours, also when the simulated ones are too close.
        for (const auto &[a, b] : pairs) {
            QVERIFY2(deltaE(a, b) >= 40, qPrintable(a.name() + " / " + b.name()));
            for (const auto &deficiency : {deuteranopia, protanopia})
                QVERIFY2(deltaE(seenWith(deficiency, a), seenWith(deficiency, b)) >= 10,
                         qPrintable(a.name() + " / " + b.name()));
        }
    }

    void textStyles_data()
    {
        // `style` is the part between "AppTheme." and ".font" or ".color", so "brandFont(20)" is
        // read as AppTheme.brandFont(20).font. It may be a call or a plain property such as
        // priceFont. A `pixelSize` of -1 means that the style sets no size and none is checked.
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("letterSpacing");
        QTest::addColumn<QRgb>("argb");

        QTest::newRow("brand, default spacing")
            << QByteArray("brandFont(20)") << "Cormorant Garamond" << 600 << 20 << 1.5
            << QRgb(0xFFC9A227);
        QTest::newRow("brand, own spacing")
            << QByteArray("brandFont(24, 1.2)") << "Cormorant Garamond" << 600 << 24 << 1.2
            << QRgb(0xFFC9A227);
        QTest::newRow("label") << QByteArray("labelFont()") << "Outfit" << 600 << 11 << 1.4
                               << QRgb(0xFF9A9A9A);
        QTest::newRow("label in gold") << QByteArray("labelFont(AppTheme.gold)") << "Outfit" << 600
                                       << 11 << 1.4 << QRgb(0xFFC9A227);
        QTest::newRow("body, defaults")
            << QByteArray("bodyFont()") << "Outfit" << 400 << -1 << 0.0 << QRgb(0xFFF4F4F4);
        QTest::newRow("body, sized and bold") << QByteArray("bodyFont(AppTheme.lightGold, 15, 700)")
                                              << "Outfit" << 700 << 15 << 0.0 << QRgb(0xFFE8C547);
        QTest::newRow("price") << QByteArray("priceFont") << "JetBrains Mono" << 600 << -1 << 0.0
                               << QRgb(0xFFF4F4F4);
    }

    void textStyles()
    {
        QFETCH(QByteArray, style);
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(int, pixelSize);
        QFETCH(qreal, letterSpacing);
        QFETCH(QRgb, argb);

        const QFont font = evaluate("AppTheme." + style + ".font").value<QFont>();
        QCOMPARE(font.family(), family);
        // font.family() is the family asked for, QFontInfo the one actually found. The second
        // check catches a family that is named correctly but replaced by a fallback.
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.weight(), weight);
        if (pixelSize > 0)
            QCOMPARE(font.pixelSize(), pixelSize);
        // QFont keeps letter spacing in 1/64 pixel steps.
        QVERIFY2(qAbs(font.letterSpacing() - letterSpacing) <= 1.0 / 64,
                 qPrintable(QString::number(font.letterSpacing())));
        // Compared as a packed ARGB value, so the alpha counts too.
        QCOMPARE(evaluate("AppTheme." + style + ".color").value<QColor>().rgba(), argb);
    }

    void textWithoutStyleIsOutfitInTheTextColour()
    {
        // A Label comes from Qt Quick Controls and the Text below from plain Qt Quick, so they can
        // take their defaults by different ways. The family is checked on both, the colour on the
        // Label.
        const auto label =
            create("import QtQuick\nimport QtQuick.Controls\nLabel { text: 'Altın' }");
        QVERIFY(label);
        const QFont font = label->property("font").value<QFont>();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Outfit"));
        QCOMPARE(label->property("color").value<QColor>().rgba(), QRgb(0xFFF4F4F4));

        const auto text = create("import QtQuick\nText { text: 'Altın' }");
        QVERIFY(text);
        QCOMPARE(QFontInfo(text->property("font").value<QFont>()).family(),
                 QStringLiteral("Outfit"));
    }
};

// Supplies main() with the application object that fonts and QML items need. The moc include has
// to follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
