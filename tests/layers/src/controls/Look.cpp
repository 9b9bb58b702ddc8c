// Its own layer, the state below it and Qt Quick: no crossing.
#include "controls/Look.h"
#include "state/Stream.h"
#include <QQuickItem>

int itemLook()
{
    return lookSize() + (QQuickItem().isEnabled() ? 1 : 0);
}
