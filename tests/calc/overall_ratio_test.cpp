#include <gtest/gtest.h>

#include "tests/calc/form_driver.h"

namespace ratiokit {
namespace {

using testing::Type;

class OverallRatios : public ::testing::Test {
 protected:
  NullFormView view;
  MainFormLogic form{view};
};

TEST_F(OverallRatios, FollowTheGearFieldWhileTyping) {
  Type(form.FinalEdit, "3.650");
  Caret caret;
  std::vector<double> stored;
  form.GearEdit1.OnChange = [&] {
    form.GearEdit1Change();
    stored.push_back(form.GearRatios[0]);
  };
  for (char k : std::string("3.4")) form.GearEdit1.TypeChar(k, caret);
  form.GearEdit1.Leave();
  EXPECT_EQ(stored, (std::vector<double>{3, 3, 3.4, 3.4}));
  EXPECT_EQ(form.GearEdit1.Text(), "3.400");
}

TEST_F(OverallRatios, ProductIsStoredUnroundedAndShownWithThreeDecimals) {
  Type(form.FinalEdit, "3.650");
  Type(form.GearEdit1, "3.462");
  EXPECT_EQ(form.OverallRatios[0], static_cast<double>(3.462L * 3.65L));
  EXPECT_EQ(form.CRatio1.Text(), "12.636");
  EXPECT_EQ(form.CRatio1.AsFloat(), static_cast<long double>(form.OverallRatios[0]));
}

TEST_F(OverallRatios, NothingIsStoredWithoutAFinalDrive) {
  Type(form.GearEdit1, "3.462");
  Type(form.GearEdit2, "1.950");
  EXPECT_EQ(form.GearRatios[0], 0);
  EXPECT_EQ(form.CRatio1.Text(), "");
  Type(form.FinalEdit, "3.650");
  EXPECT_EQ(form.GearRatios[1], 1.95);
  // 1.95 x 3.65 is stored a shade below 7.1175, beyond the eighteenth digit's reach.
  EXPECT_EQ(form.CRatio2.Text(), "7.117");

  // Emptying the final drive keeps what was derived.
  Type(form.FinalEdit, "");
  Type(form.GearEdit1, "2.000");
  EXPECT_EQ(form.GearRatios[0], 3.462);
  EXPECT_EQ(form.CRatio1.Text(), "12.636");
}

TEST_F(OverallRatios, EmptyingAGearStoresZero) {
  Type(form.FinalEdit, "3.650");
  Type(form.GearEdit3, "1.393");
  Type(form.GearEdit3, "");
  EXPECT_EQ(form.GearRatios[2], 0);
  EXPECT_EQ(form.OverallRatios[2], 0);
  EXPECT_EQ(form.CRatio3.Text(), "");
}

TEST_F(OverallRatios, NegativeRatiosAreKept) {
  Type(form.FinalEdit, "3.650");
  Caret caret{0, 0, 0};
  form.GearEdit2.UserEdit("1.5");
  form.GearEdit2.TypeChar('-', caret);
  EXPECT_EQ(form.GearEdit2.Text(), "-1.500");
  EXPECT_EQ(form.CRatio2.Text(), "-5.475");
}

TEST_F(OverallRatios, AnOverflowingProductLeavesBothEntries) {
  Type(form.FinalEdit, std::string(300, '9'));
  Type(form.GearEdit1, "1.000");  // 1e300 fits an 8-byte real
  form.GearEdit1.OnChange = nullptr;
  form.GearEdit1.UserEdit(std::string(200, '9'));
  EXPECT_THROW(form.GearEdit1Change(), UncheckedError);
  EXPECT_EQ(form.GearRatios[0], 1.0);
  EXPECT_GT(form.OverallRatios[0], 9e299);
}

}  // namespace
}  // namespace ratiokit
