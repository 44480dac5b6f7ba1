#include "core/error.h"
#include "core/money.h"
#include "core/numbers.h"
#include "support/printers.h"

#include <cmath>
#include <iomanip>

namespace vittaram {

TEST(Money, AddsWithoutDrift)
{
    Money total;
    for (int count = 0; count < 100'000; ++count)
        total += Money::fromText(u"0.1");
    EXPECT_EQ(total, 10'000_rs);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2), 0.3_rs);
}

TEST(Money, ReadsTheAmountThatATextBeginsWith)
{
    const std::pair<QString, QString> cases[] = {
        {"1800.50", "1800.5"},
        {" 12.5 paid", "12.5"},
        {"-.25", "-0.25"},
        {"7.", "7"},
        {"1.2.3", "1.2"},
        {"0.00005", "0.0001"},
        {"", "0"},
        {"Rs.5", "0"},
        {".", "0"},
        {"99999999999.9999", "99999999999.9999"},
    };
    for (const auto& [typed, amount] : cases)
        EXPECT_EQ(Money::fromText(typed).toString(), amount) << typed;

    EXPECT_EQ(Money::parse(u" 12.5 "), 12.5_rs);
    EXPECT_EQ(Money::parse(u"12.5 paid"), std::nullopt);
    EXPECT_EQ(leadingNumber(u"7."), 7);
    EXPECT_EQ(leadingNumber(u"-.5x"), -0.5);
}

TEST(Money, EveryAmountBelowTheLimitGoesThroughADecimalUnchanged)
{
    const Money smallest = Money::fromUnits(1);
    for (const Money amount : {Money::limit() - smallest, 123456789.12_rs, 99999999.99_rs, 0.3_rs, smallest,
                               -(Money::limit() - smallest), Money::largestStored() - 1_rs}) {
        EXPECT_EQ(Money::fromDouble(amount.toDouble()), amount) << amount.toString();
        EXPECT_EQ(Money::fromStored(amount.toDouble()), amount) << amount.toString();
    }
    EXPECT_TRUE((Money::limit() - smallest).isWithinLimit());
    EXPECT_FALSE(Money::limit().isWithinLimit());
    EXPECT_FALSE((-Money::limit()).isWithinLimit());
    EXPECT_EQ(Money::limitMessage(), "The amount is too large. It must be less than 1000000000.");

    // Digits as a box takes them: however many there are, none is read past the limit's own.
    EXPECT_EQ(Money::belowLimit(u"000000000000999999999.9999"), Money::limit() - smallest);
    EXPECT_EQ(Money::belowLimit(u"999999999.99995"), std::nullopt);
    EXPECT_EQ(Money::belowLimit(u"12345678901234567890123"), std::nullopt);
    EXPECT_EQ(Money::belowLimit(u""), 0_rs);
}

TEST(Money, AStoredDecimalReadsAsFromDoubleReadsIt)
{
    std::vector<double> stored{0.5,
                               -0.5,
                               0.00005,
                               -0.00005,
                               2.00015,
                               0.49999999999999994 / 10'000,
                               999999999999.99995,
                               -999999999999.9999,
                               1e-300,
                               -0.0,
                               123456789.12345,
                               4503599627.37049};
    // Decimals of every size, from a sequence that gives the same each run.
    std::uint64_t seed = 88172645463325252ULL;
    for (int count = 0; count < 100'000; ++count) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        stored.push_back(std::ldexp(static_cast<double>(seed >> 11) / 9007199254740992.0, count % 40) * 1e-4
                         * (count % 2 ? 1 : -1));
    }
    for (const double rupees : stored) {
        const Money read = Money::fromDouble(rupees);
        const std::optional<Money> expected =
            read.fault() == Money::StoredFault::PastLargest ? std::nullopt : std::optional(read);
        ASSERT_EQ(Money::readStored(rupees), expected) << std::setprecision(17) << rupees;
    }
}

TEST(Money, Rounds)
{
    EXPECT_EQ((2.345_rs).toFixed(), "2.35");
    EXPECT_EQ((-2.345_rs).toFixed(), "-2.35");
    EXPECT_EQ((-0.004_rs).toFixed(), "0.00");
    EXPECT_EQ((2.5_rs).roundedHalfEven(), 2_rs);
    EXPECT_EQ((-3.5_rs).roundedHalfEven(), -4_rs);
    EXPECT_EQ(roundHalfEven(2.675, 2), 2.68);
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
}

TEST(Money, RefusesToOverflow)
{
    EXPECT_THROW(Money::fromText(u"99999999999999999999"), Error);
    EXPECT_THROW(Money::fromDouble(std::nan("")), Error);
    EXPECT_THROW(Money::fromDouble(1e300), Error);
    EXPECT_EQ(Money::fromStored(1e300), Money::largestStored());
    EXPECT_EQ(Money::fromStored(std::nan("")), 0_rs);
    EXPECT_THROW(900'000'000'000'000_rs * 2, Error);
    EXPECT_THROW(leadingInteger(u"99999999999"), Error);
    EXPECT_EQ(5_rs / 0, 0_rs);
}

} // namespace vittaram
