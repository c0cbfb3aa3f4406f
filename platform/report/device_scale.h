#pragma once
// Millimetres on a paint device: one scale per device, its logical
// resolution in pixels per millimetre across and down.
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>

namespace kv::report {

constexpr double kMmPerInch = 25.4;

class DeviceScale {
public:
    explicit DeviceScale(const QPaintDevice& device)
        : x_(device.logicalDpiX() / kMmPerInch), y_(device.logicalDpiY() / kMmPerInch) {}
    double pixelsPerMmX() const { return x_; }
    double pixelsPerMmY() const { return y_; }
    QPointF point(const QPointF& mm) const { return {mm.x() * x_, mm.y() * y_}; }
    QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
    double length(double mm) const { return mm * x_; }

private:
    double x_, y_;  // pixels per millimetre
};

}  // namespace kv::report
