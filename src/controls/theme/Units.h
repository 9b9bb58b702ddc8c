#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sizes of icons, in logical pixels, from the small icons of tiles and buttons to the icons
// of the app bar and of info boxes. Read as AppTheme.units.iconSizes.
class IconSizes : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // Icons of tiles, of the payment warning and of the vitrin header's buttons; a switch's knob.
    Q_PROPERTY(qreal small READ small CONSTANT)
    // Icons of banners and buttons; small busy rings.
    Q_PROPERTY(qreal smallMedium READ smallMedium CONSTANT)
    // Icons of the app bar and of info boxes; a switch's track.
    Q_PROPERTY(qreal medium READ medium CONSTANT)

public:
    static constexpr qreal small() { return 18; }
    static constexpr qreal smallMedium() { return 20; }
    static constexpr qreal medium() { return 24; }
};

// The text sizes of the program's screens, in logical pixels, smallest first. Read as
// AppTheme.units.text; a size that belongs to one view alone stays written in that view.
class TextSizes : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    static constexpr int tiny() { return 10; }
    static constexpr int caption() { return 11; }
    static constexpr int small() { return 12; }
    static constexpr int label() { return 13; }
    static constexpr int body() { return 14; }
    static constexpr int emphasis() { return 15; }
    static constexpr int title() { return 16; }
    static constexpr int headline() { return 20; }
    static constexpr int display() { return 28; }
    static constexpr int hero() { return 42; }

    // Badges and the smallest notes.
    Q_PROPERTY(int tiny READ tiny CONSTANT)
    // Captions under values, legends.
    Q_PROPERTY(int caption READ caption CONSTANT)
    // Secondary lines: a field's label, a row's detail.
    Q_PROPERTY(int small READ small CONSTANT)
    // Labels of buttons, tabs and chips.
    Q_PROPERTY(int label READ label CONSTANT)
    // Running text and values.
    Q_PROPERTY(int body READ body CONSTANT)
    // A value that stands out in its row.
    Q_PROPERTY(int emphasis READ emphasis CONSTANT)
    // Titles of cards, sheets and bars.
    Q_PROPERTY(int title READ title CONSTANT)
    // Headlines of a page.
    Q_PROPERTY(int headline READ headline CONSTANT)
    // Large figures.
    Q_PROPERTY(int display READ display CONSTANT)
    // The gram-gold figure of the home screen.
    Q_PROPERTY(int hero READ hero CONSTANT)
};

// The theme's scale in logical pixels, the way KDE's units are: one base unit, a few named levels
// of spacing, stroke, radius and size that many views share, the icon sizes and the text sizes.
// A measure that belongs to one view is written there as a multiple of the base unit
// (AppTheme.units.gridUnit * 2.5), so that every measure on screen stays on the same grid. The
// vitrin's computed sizes come from its models.
class Units : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AppTheme")
    // The sizes of icons and of text.
    Q_PROPERTY(IconSizes *iconSizes READ iconSizes CONSTANT)
    Q_PROPERTY(TextSizes *text READ text CONSTANT)
    // The base unit: every measure of the screens is a multiple of it.
    Q_PROPERTY(qreal gridUnit READ gridUnit CONSTANT)

    // Spacing, smallest first: between a caption and its value, a field and its label, items of
    // a row, parts of a card, the window's edge and a card, the larger breaks of a page.
    Q_PROPERTY(qreal tinySpacing READ tinySpacing CONSTANT)
    Q_PROPERTY(qreal smallSpacing READ smallSpacing CONSTANT)
    Q_PROPERTY(qreal mediumSpacing READ mediumSpacing CONSTANT)
    Q_PROPERTY(qreal largeSpacing READ largeSpacing CONSTANT)
    Q_PROPERTY(qreal largerSpacing READ largerSpacing CONSTANT)
    Q_PROPERTY(qreal hugeSpacing READ hugeSpacing CONSTANT)

    // Strokes: outlines and rules; the outline of a focused field or a vitrin block; the focus
    // ring, busy rings and markers; the busy ring of a whole page.
    Q_PROPERTY(qreal hairline READ hairline CONSTANT)
    Q_PROPERTY(qreal emphasisStroke READ emphasisStroke CONSTANT)
    Q_PROPERTY(qreal stroke READ stroke CONSTANT)
    Q_PROPERTY(qreal heavyStroke READ heavyStroke CONSTANT)

    // Radii: small framed things and vitrin blocks; chips; tiles, buttons and fields.
    Q_PROPERTY(qreal smallRadius READ smallRadius CONSTANT)
    Q_PROPERTY(qreal mediumRadius READ mediumRadius CONSTANT)
    Q_PROPERTY(qreal largeRadius READ largeRadius CONSTANT)

    // The least size of a control a finger presses: app bar actions, compact fields.
    Q_PROPERTY(qreal touchTarget READ touchTarget CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal gridUnit() { return 4; }

    static constexpr qreal tinySpacing() { return gridUnit() / 2; }
    static constexpr qreal smallSpacing() { return gridUnit(); }
    static constexpr qreal mediumSpacing() { return gridUnit() * 2; }
    static constexpr qreal largeSpacing() { return gridUnit() * 3; }
    static constexpr qreal largerSpacing() { return gridUnit() * 4; }
    static constexpr qreal hugeSpacing() { return gridUnit() * 6; }

    static constexpr qreal hairline() { return 1; }
    static constexpr qreal emphasisStroke() { return 1.5; }
    static constexpr qreal stroke() { return 2; }
    static constexpr qreal heavyStroke() { return 3; }

    static constexpr qreal smallRadius() { return gridUnit(); }
    static constexpr qreal mediumRadius() { return gridUnit() * 2; }
    static constexpr qreal largeRadius() { return gridUnit() * 3.5; }

    static constexpr qreal touchTarget() { return gridUnit() * 12; }

    IconSizes *iconSizes() { return &m_iconSizes; }
    TextSizes *text() { return &m_text; }

private:
    IconSizes m_iconSizes;
    TextSizes m_text;
};
