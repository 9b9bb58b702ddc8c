/*
 * Stores the given set; the default constructor passes an empty one.
 */
#include "state/context/ScreenParts.h"

ScreenParts::ScreenParts() : ScreenParts(Set()) {}

ScreenParts::ScreenParts(Set set, QObject *parent) : QObject(parent), m_set(std::move(set)) {}
