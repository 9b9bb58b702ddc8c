/*
 * Defines the logging category that the header only declares.
 */
#include "admin/AdminSettingsLog.h"

Q_LOGGING_CATEGORY(lcAdminSettings, "rivo.admin.settings")
