#pragma once

#include <QLoggingCategory>

// Failures of the admin settings page that are logged instead of shown: a password change or a
// TV-mode switch that did not reach the server for a reason other than a refusal.
Q_DECLARE_LOGGING_CATEGORY(lcAdminSettings)
