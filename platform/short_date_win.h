#pragma once
// A calendar date in the user's own short date format.
#include <string>

// The date as GetDateFormatEx gives it for the user's locale (DATE_SHORTDATE),
// in UTF-8; for a date that Windows cannot format (before 1601), the numbers
// as year-month-day. Windows only.
std::string UserShortDate(int year, int month, int day);
