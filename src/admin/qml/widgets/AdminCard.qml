import QtQuick
import TavikRivo.Controls
import TavikRivo.Admin

// A card of the admin pages: dark surface, thin gold outline and 16 units of inner spacing; its
// children stack in a column that stretches across it.
Rectangle {
    id: root

    default property alias content: column.data
    property real padding: AppTheme.units.largerSpacing
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 2 * padding
    color: AppTheme.surface
    radius: AppTheme.units.gridUnit * 4
    border.width: AppTheme.units.hairline
    border.color: AppTheme.cardBorder

    Column {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
    }
}
