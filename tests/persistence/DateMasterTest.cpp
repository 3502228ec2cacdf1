/*
 * Checks how dates are stored as text, read back and compared with the present, and how time spans
 * are printed. SaveDate writes the decimal form of ToBinary to PlayerPrefs, and GetDate turns it
 * back into a DateTime. Local dates depend on the time zone, so a ScopedTimeZone has to be in
 * place before they are converted. Tests that need the present also pin its UTC clock.
 */
#include "persistence/utility/DateMaster.h"

#include "PersistenceFixture.h"
#include "ScopedTimeZone.h"
#include "persistence/utility/ParseError.h"

using engine::PlayerPrefs;
using Framework::ParseError;
using Framework::Utility::DateMaster;
using Framework::Utility::DateTime;
using Framework::Utility::DateTimeKind;
using Framework::Utility::TimeSpan;

namespace {

class DateMasterTest : public PersistenceFixture {};

// The parts are simply summed, so hours may exceed 23 and a part may be negative: Span(0, 0, -90)
// is minus a minute and a half.
TimeSpan Span(int64_t hours, int64_t minutes, int64_t seconds) {
    return TimeSpan((hours * 3600 + minutes * 60 + seconds) * DateTime::TICKS_PER_SECOND);
}

}  // namespace

// Expected serial forms computed with python3 (datetime and zoneinfo), not with this code.
TEST_F(DateMasterTest, SerialFormsMatchIndependentlyComputedValues) {
    struct Case {
        const char* zone;
        int y, mo, d, h, mi, s;
        DateTimeKind kind;
        int64_t serial;
    };
    // The top two bits hold the kind, and the rest holds ticks. Utc adds 2^62 to the Unspecified
    // value of the same date. Local stores the UTC instant, so the zone's offset on that date
    // matters: noon in Moscow is 08:00 UTC in 2013 but 09:00 in 2020.
    const Case cases[] = {
        {"Europe/Moscow", 2024, 3, 10, 12, 34, 56, DateTimeKind::Unspecified, 638456708960000000},
        {"Europe/Moscow", 2024, 3, 10, 12, 34, 56, DateTimeKind::Utc, 5250142727387387904},
        {"Europe/Moscow", 2013, 6, 1, 12, 0, 0, DateTimeKind::Local, -8588315332854775807 - 1},
        {"Europe/Moscow", 2020, 6, 1, 12, 0, 0, DateTimeKind::Local, -8586106048854775807 - 1},
        {"America/New_York", 2024, 7, 4, 9, 0, 0, DateTimeKind::Local, -8584815088854775807 - 1},
        {"America/New_York", 2024, 1, 15, 9, 0, 0, DateTimeKind::Local, -8584962796854775807 - 1},
        // Before the epoch in UTC: wraps by 2^62.
        {"Etc/GMT-3", 1, 1, 1, 1, 0, 0, DateTimeKind::Local, -4611686090427387904},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.y << "-" << c.mo << "-" << c.d << " kind "
                                        << static_cast<int>(c.kind));
        ScopedTimeZone zone(c.zone);
        DateTime date = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.kind);
        EXPECT_EQ(date.ToBinary(), c.serial);
        EXPECT_EQ(DateTime::FromBinary(c.serial), date);
        DateMaster::SaveDate(date, "when");
        EXPECT_EQ(PlayerPrefs::GetString("when"), std::to_string(c.serial));
        EXPECT_EQ(DateMaster::GetDate("when"), date);
    }
}

TEST_F(DateMasterTest, AbsentDateIsNowAndABadOneRaises) {
    ScopedTimeZone zone("Europe/Moscow");
    int64_t utc = DateTime::FromCivil(2026, 5, 1, 9, 0, 0).ticks;
    zone.PinUtcNow(utc);
    DateTime now = DateMaster::GetDate("never");
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    EXPECT_EQ(now.ticks, utc + 3 * DateTime::TICKS_PER_HOUR);
    // A key holding empty text raises, unlike an absent key. 2^62 - 1 still fits in an int64_t yet
    // is refused, and 2^63 no longer fits.
    const char* bad[] = {"yesterday", "", "12.5", "4611686018427387903", "9223372036854775808"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("when", text);
        EXPECT_THROW(DateMaster::GetDate("when"), ParseError);
    }
    PlayerPrefs::SetString("when", std::to_string(int64_t(DateTime::MAX_TICKS) + 1));
    EXPECT_THROW(DateMaster::GetDate("when"), ParseError);
}

TEST_F(DateMasterTest, DifferenceIsNowMinusTheDate) {
    ScopedTimeZone zone("Europe/Moscow");
    zone.PinUtcNow(DateTime::FromCivil(2026, 5, 1, 9, 0, 0).ticks);
    DateTime earlier = DateTime::FromCivil(2026, 5, 1, 10, 58, 30, DateTimeKind::Local);
    // 09:00 UTC is 12:00 in Moscow, and 12:00:00 minus 10:58:30 leaves 1:01:30.
    EXPECT_EQ(DateMaster::GetDifference(earlier), Span(1, 1, 30));
    // NowSeconds counts from the start of 2014 in local time, hence 12:00 here and not the pinned
    // 09:00.
    EXPECT_EQ(DateMaster::NowSeconds(), (DateTime::FromCivil(2026, 5, 1, 12, 0, 0).ticks -
                                         DateTime::FromCivil(2014, 1, 1).ticks) / DateTime::TICKS_PER_SECOND);
}

TEST_F(DateMasterTest, TimeSpanTexts) {
    struct Case {
        TimeSpan span;
        const char* custom;
        const char* formatted;
    };
    // Both texts drop the sign and whole days, so 25 hours print as 01. The worded form leaves out
    // leading units that are zero but always keeps the seconds, as in the five-minute case.
    const Case cases[] = {
        {Span(1, 2, 3), "01:02:03", "01 ч, 02 мин, 03 сек"},
        {Span(0, 0, 7), "00:00:07", "07 сек"},
        {Span(0, 5, 0), "00:05:00", "05 мин, 00 сек"},
        {Span(25, 0, 0), "01:00:00", "01 ч, 00 мин, 00 сек"},
        {Span(0, 0, -90), "00:01:30", "01 мин, 30 сек"},
        {Span(0, 0, 0), "00:00:00", "00 сек"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateMaster::ToCustomString(c.span), c.custom);
        EXPECT_EQ(DateMaster::GetFormatedTimeSpan(c.span), c.formatted);
    }
}
