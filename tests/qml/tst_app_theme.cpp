#include "platform/AppFonts.h"
#include "presentation/theme/AppTheme.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(TavikRivoPlugin)

// The theme as QML sees it: the AppTheme singleton's colours and text styles, and the
// application defaults that put every unstyled text in Outfit and 0xFFF4F4F4.
class TestAppTheme : public QObject
{
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;

    // Evaluates `expression` in a QML object that imports the module.
    QVariant evaluate(const QByteArray &expression)
    {
        QQmlComponent component(m_engine.get());
        component.setData(
            "import QtQuick\nimport TavikRivo\nQtObject { property var value: " + expression + " }",
            QUrl::fromLocalFile(QStringLiteral("/probe/Probe.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object) {
            qWarning().noquote() << component.errorString();
            return QVariant();
        }
        return object->property("value");
    }

    std::unique_ptr<QQuickItem> create(const QByteArray &qml)
    {
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl::fromLocalFile(QStringLiteral("/probe/Item.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item)
            qWarning().noquote() << component.errorString();
        return std::unique_ptr<QQuickItem>(item);
    }

private slots:
    void initTestCase()
    {
        const AppFonts::Report fonts = AppFonts::load();
        QVERIFY2(fonts.failedFiles.isEmpty(), qPrintable(fonts.failedFiles.join(u'\n')));
        for (const char *family : {"Outfit", "Cormorant Garamond", "JetBrains Mono"})
            QVERIFY2(fonts.families.contains(QLatin1String(family)), family);

        AppTheme::installApplicationDefaults();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    void colours_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QRgb>("argb");

        QTest::newRow("gold") << QByteArray("gold") << QRgb(0xFFC9A227);
        QTest::newRow("light gold") << QByteArray("lightGold") << QRgb(0xFFE8C547);
        QTest::newRow("text") << QByteArray("text") << QRgb(0xFFF4F4F4);
        QTest::newRow("muted") << QByteArray("muted") << QRgb(0xFF9A9A9A);
        QTest::newRow("page") << QByteArray("page") << QRgb(0xFF080808);
        QTest::newRow("surface") << QByteArray("surface") << QRgb(0xFF161616);
        QTest::newRow("raised fill") << QByteArray("raisedFill") << QRgb(0xFF1E1E1E);
        QTest::newRow("background") << QByteArray("background") << QRgb(0xFF121212);
        QTest::newRow("divider") << QByteArray("divider") << QRgb(0xFF2A2418);
        QTest::newRow("error") << QByteArray("error") << QRgb(0xFFCF6679);
        QTest::newRow("on primary") << QByteArray("onPrimary") << QRgb(0xFF000000);
        QTest::newRow("on background") << QByteArray("onBackground") << QRgb(0xFFFFFFFF);
        QTest::newRow("up") << QByteArray("up") << QRgb(0xFF34D399);
        QTest::newRow("down") << QByteArray("down") << QRgb(0xFFF87171);
        QTest::newRow("card border") << QByteArray("cardBorder") << qRgba(0xC9, 0xA2, 0x27, 31);
        QTest::newRow("field border") << QByteArray("fieldBorder") << qRgba(0xC9, 0xA2, 0x27, 38);
        QTest::newRow("showcase navy") << QByteArray("navy") << QRgb(0xFF0A1528);
        QTest::newRow("showcase bars") << QByteArray("navyBar") << QRgb(0xFF132A4A);
        QTest::newRow("price block") << QByteArray("navyPanel") << QRgb(0xFF0D1F3C);
        QTest::newRow("even row") << QByteArray("navyRowEven") << QRgb(0xFF0F2440);
        QTest::newRow("odd row") << QByteArray("navyRowOdd") << QRgb(0xFF0B1A30);
        QTest::newRow("QR box fill") << QByteArray("navy55") << qRgba(0x0A, 0x15, 0x28, 140);
        QTest::newRow("WhatsApp") << QByteArray("whatsAppGreen") << QRgb(0xFF25D366);
        QTest::newRow("plain light page") << QByteArray("plainLightBackground") << QRgb(0xFFFAFAFA);
        QTest::newRow("plain light text") << QByteArray("plainLightText") << QRgb(0xDD000000);
        QTest::newRow("scrim") << QByteArray("scrim") << QRgb(0x99000000);
    }

    void colours()
    {
        QFETCH(QByteArray, name);
        QFETCH(QRgb, argb);
        const QVariant value = evaluate("AppTheme." + name);
        QVERIFY(value.isValid());
        QCOMPARE(value.value<QColor>().rgba(), argb);
    }

    void textStyles_data()
    {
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
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.weight(), weight);
        if (pixelSize > 0)
            QCOMPARE(font.pixelSize(), pixelSize);
        // QFont keeps letter spacing in 1/64 pixel steps.
        QVERIFY2(qAbs(font.letterSpacing() - letterSpacing) <= 1.0 / 64,
                 qPrintable(QString::number(font.letterSpacing())));
        QCOMPARE(evaluate("AppTheme." + style + ".color").value<QColor>().rgba(), argb);
    }

    void textWithoutStyleIsOutfitInTheTextColour()
    {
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

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
