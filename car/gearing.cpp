#include "car/gearing.h"

namespace ratiokit {

Gearing GearingOf(const MainFormLogic& form) {
  Gearing gearing;
  const auto& ratios = form.OverallRatios();
  for (int n = 0; n < form.GearCount(); ++n)
    gearing.overallRatios.push_back(ratios[static_cast<std::size_t>(n)]);
  gearing.circumference = form.TyreCircMM() / 1000;
  gearing.rpmLimit = form.RevEdit().AsInteger();
  gearing.metric = form.MetricUnits();
  return gearing;
}

Gearing ReportGearing(const MainFormLogic& form) {
  const ReportInputs& in = form.Tables().inputs;
  Gearing gearing;
  for (int n = 0; n < in.gearCount; ++n)
    gearing.overallRatios.push_back(in.overallRatios[static_cast<std::size_t>(n)]);
  gearing.circumference = in.tyreCircMM / 1000;
  gearing.rpmLimit = in.limit;
  gearing.metric = in.metric;
  return gearing;
}

}  // namespace ratiokit
