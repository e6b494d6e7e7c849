// A WMF drawn with libwmflite, which plays the records and hands each drawing step to the callbacks here,
// drawn with QPainter. libwmf's own SVG and bitmap back ends lose Japanese text and fills.

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <memory>
#include <optional>

// libwmf's headers are C and use `U16` and friends from its own types header.
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>

#include "formats/code_pages.h"
#include "reader/metafile.h"

namespace tovami {
namespace {

struct Device {
  QImage Picture;
  std::unique_ptr<QPainter> Painter;
  wmfD_Rect Bounds{};
  double ScaleX = 1;
  double ScaleY = 1;
  // A lead byte of CP932 that arrived alone, waiting for its trail byte.
  QByteArray PendingText;
  QPointF PendingAt;
  // The logical window and the size of a logical unit in libwmf's points at the first drawing, which place
  // the frame of a placeable file in those points; unset while the unit is 0.
  wmfDC Mapping{};

  QPointF Map(wmfD_Coord point) const {
    return {(point.x - Bounds.TL.x) * ScaleX, (point.y - Bounds.TL.y) * ScaleY};
  }
  QRectF Map(wmfD_Coord topLeft, wmfD_Coord bottomRight) const {
    return QRectF(Map(topLeft), Map(bottomRight)).normalized();
  }
};

Device& DeviceOf(wmfAPI* api) { return *static_cast<Device*>(api->device_data); }

QColor ColourOf(const wmfRGB* rgb) { return {rgb->r, rgb->g, rgb->b}; }

QPen PenOf(const Device& device, wmfDC* dc) {
  const wmfPen* pen = WMF_DC_PEN(dc);
  if (WMF_PEN_STYLE(pen) == PS_NULL) return Qt::NoPen;
  QPen qpen(ColourOf(WMF_PEN_COLOR(pen)));
  qpen.setWidthF(qMax(1.0, WMF_PEN_WIDTH(pen) * device.ScaleX));
  switch (WMF_PEN_STYLE(pen)) {
    case PS_DASH:
      qpen.setStyle(Qt::DashLine);
      break;
    case PS_DOT:
      qpen.setStyle(Qt::DotLine);
      break;
    case PS_DASHDOT:
      qpen.setStyle(Qt::DashDotLine);
      break;
    case PS_DASHDOTDOT:
      qpen.setStyle(Qt::DashDotDotLine);
      break;
    default:
      break;
  }
  switch (WMF_PEN_ENDCAP(pen)) {
    case PS_ENDCAP_SQUARE:
      qpen.setCapStyle(Qt::SquareCap);
      break;
    case PS_ENDCAP_FLAT:
      qpen.setCapStyle(Qt::FlatCap);
      break;
    default:
      qpen.setCapStyle(Qt::RoundCap);
  }
  switch (WMF_PEN_JOIN(pen)) {
    case PS_JOIN_BEVEL:
      qpen.setJoinStyle(Qt::BevelJoin);
      break;
    case PS_JOIN_MITER:
      qpen.setJoinStyle(Qt::MiterJoin);
      break;
    default:
      qpen.setJoinStyle(Qt::RoundJoin);
  }
  return qpen;
}

QBrush BrushOf(wmfDC* dc) {
  const wmfBrush* brush = WMF_DC_BRUSH(dc);
  const QColor colour = ColourOf(WMF_BRUSH_COLOR(brush));
  switch (WMF_BRUSH_STYLE(brush)) {
    case BS_NULL:
      return Qt::NoBrush;
    case BS_HATCHED:
      switch (WMF_BRUSH_HATCH(brush)) {
        case HS_HORIZONTAL:
          return {colour, Qt::HorPattern};
        case HS_VERTICAL:
          return {colour, Qt::VerPattern};
        case HS_FDIAGONAL:
          return {colour, Qt::FDiagPattern};
        case HS_BDIAGONAL:
          return {colour, Qt::BDiagPattern};
        case HS_CROSS:
          return {colour, Qt::CrossPattern};
        default:
          return {colour, Qt::DiagCrossPattern};
      }
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      // The pattern's bitmap is tiled in device pixels, as the system does; libwmf leaves the brush's
      // colour black, so a pattern whose bitmap could not be read is drawn grey rather than as a black block.
      const auto* bitmap = static_cast<const QImage*>(brush->bmp.data);
      if (bitmap == nullptr || bitmap->isNull()) return QColor(Qt::lightGray);
      return QBrush(*bitmap);
    }
    default:
      return colour;
  }
}

void NoteMapping(Device& device, const wmfDC* dc) {
  if (device.Mapping.pixel_width == 0 && dc->pixel_width > 0 && dc->pixel_height > 0) device.Mapping = *dc;
}

void Prepare(Device& device, wmfDC* dc, bool fill) {
  NoteMapping(device, dc);
  device.Painter->setPen(PenOf(device, dc));
  device.Painter->setBrush(fill ? BrushOf(dc) : Qt::NoBrush);
  device.Painter->setBackgroundMode(WMF_DC_OPAQUE(dc) ? Qt::OpaqueMode : Qt::TransparentMode);
  device.Painter->setBackground(ColourOf(WMF_DC_BACKGROUND(dc)));
}

QPolygonF PolygonOf(const Device& device, const wmfD_Coord* points, int count) {
  QPolygonF polygon;
  polygon.reserve(count);
  for (int i = 0; i < count; ++i) polygon << device.Map(points[i]);
  return polygon;
}

// Angles of the start and end points, which libwmf gives relative to the ellipse's centre.
std::pair<int, int> ArcAngles(const wmfDrawArc_t* arc) {
  const auto degrees = [](wmfD_Coord point) { return std::atan2(-point.y, point.x) * 180 / M_PI; };
  const double start = degrees(arc->start);
  double span = degrees(arc->end) - start;
  if (span <= 0) span += 360;
  return {static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16))};
}

void DrawArcShape(wmfAPI* api, wmfDrawArc_t* arc, int kind) {
  Device& device = DeviceOf(api);
  const QRectF bounds = device.Map(arc->TL, arc->BR);
  const auto [start, span] = ArcAngles(arc);
  Prepare(device, arc->dc, kind != 0);
  if (kind == 0) device.Painter->drawArc(bounds, start, span);
  if (kind == 1) device.Painter->drawPie(bounds, start, span);
  if (kind == 2) device.Painter->drawChord(bounds, start, span);
}

// The code page of the font's texts, Japanese Windows' for the default character set.
int CodePageOf(const wmfFont* font) { return CodePageOfCharset(WMF_FONT_CHARSET(font), kShiftJisCodePage); }

bool IsSymbolFont(const wmfFont* font) {
  return CodePageOf(font) == kSymbolCodePage && WMF_FONT_NAME(font) != nullptr &&
         QByteArray(WMF_FONT_NAME(font)).compare("Symbol", Qt::CaseInsensitive) == 0;
}

// A text of the metafile in its font's character set. The Symbol font's brackets, braces and Greek letters
// become the Unicode characters that any font draws; other symbol fonts keep their bytes.
QString Decode(const wmfFont* font, QByteArrayView bytes) {
  if (IsSymbolFont(font)) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
      const auto code = static_cast<unsigned char>(byte);
      const char16_t character = SymbolCharacter(code);
      text += QChar(character != 0 ? character : char16_t{code});
    }
    return text;
  }
  const int codePage = CodePageOf(font);
  return codePage == kSymbolCodePage ? QString::fromLatin1(bytes) : DecodeCodePage(bytes, codePage);
}

// A font for the metafile's font at `pixelHeight`.
QFont FontOf(const wmfFont* font, double pixelHeight) {
  QFont qfont;
  if (WMF_FONT_NAME(font) != nullptr) {
    // The face's name is in the font's own character set; a symbol font's is plain.
    const QByteArrayView name(WMF_FONT_NAME(font));
    qfont.setFamily(CodePageOf(font) == kSymbolCodePage ? QString::fromLatin1(name) : Decode(font, name));
  }
  if (IsSymbolFont(font)) qfont.setFamily(kSymbolFace);
  qfont.setPixelSize(qMax(1, static_cast<int>(std::lround(pixelHeight))));
  qfont.setWeight(WMF_FONT_WEIGHT(font) >= 600 ? QFont::Bold : QFont::Normal);
  qfont.setItalic(WMF_FONT_ITALIC(font) != 0);
  qfont.setUnderline(WMF_TEXT_UNDERLINE(font) != 0);
  qfont.setStrikeOut(WMF_TEXT_STRIKEOUT(font) != 0);
  return qfont;
}

// Callbacks.

void DeviceOpen(wmfAPI* /*api*/) {}
void DeviceClose(wmfAPI* /*api*/) {}
void DeviceBegin(wmfAPI* api) { DeviceOf(api).Picture.fill(Qt::white); }
void DeviceEnd(wmfAPI* /*api*/) {}
void Flood(wmfAPI* /*api*/, wmfFlood_t* /*flood*/) {}

void DrawPixel(wmfAPI* api, wmfDrawPixel_t* pixel) {
  Device& device = DeviceOf(api);
  const QPointF at = device.Map(pixel->pt);
  device.Painter->fillRect(QRectF(at, QSizeF(qMax(1.0, pixel->pixel_width * device.ScaleX),
                                             qMax(1.0, pixel->pixel_height * device.ScaleY))),
                           ColourOf(&pixel->color));
}

void DrawPie(wmfAPI* api, wmfDrawArc_t* arc) { DrawArcShape(api, arc, 1); }
void DrawChord(wmfAPI* api, wmfDrawArc_t* arc) { DrawArcShape(api, arc, 2); }
void DrawArc(wmfAPI* api, wmfDrawArc_t* arc) { DrawArcShape(api, arc, 0); }

void DrawEllipse(wmfAPI* api, wmfDrawArc_t* arc) {
  Device& device = DeviceOf(api);
  Prepare(device, arc->dc, true);
  device.Painter->drawEllipse(device.Map(arc->TL, arc->BR));
}

void DrawLine(wmfAPI* api, wmfDrawLine_t* line) {
  Device& device = DeviceOf(api);
  Prepare(device, line->dc, false);
  device.Painter->drawLine(device.Map(line->from), device.Map(line->to));
}

void PolyLine(wmfAPI* api, wmfPolyLine_t* line) {
  Device& device = DeviceOf(api);
  Prepare(device, line->dc, false);
  device.Painter->drawPolyline(PolygonOf(device, line->pt, line->count));
}

Qt::FillRule FillRuleOf(wmfDC* dc) {
  return WMF_DC_POLYFILL(dc) == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

void DrawPolygon(wmfAPI* api, wmfPolyLine_t* line) {
  Device& device = DeviceOf(api);
  Prepare(device, line->dc, true);
  device.Painter->drawPolygon(PolygonOf(device, line->pt, line->count), FillRuleOf(line->dc));
}

void DrawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* polygons) {
  Device& device = DeviceOf(api);
  QPainterPath path;
  path.setFillRule(FillRuleOf(polygons->dc));
  for (int i = 0; i < polygons->npoly; ++i) {
    QPolygonF polygon = PolygonOf(device, polygons->pt[i], polygons->count[i]);
    if (!polygon.isEmpty()) polygon << polygon.first();
    path.addPolygon(polygon);
  }
  Prepare(device, polygons->dc, true);
  device.Painter->drawPath(path);
}

void DrawRectangle(wmfAPI* api, wmfDrawRectangle_t* rectangle) {
  Device& device = DeviceOf(api);
  Prepare(device, rectangle->dc, true);
  const QRectF bounds = device.Map(rectangle->TL, rectangle->BR);
  if (rectangle->width > 0 || rectangle->height > 0)
    device.Painter->drawRoundedRect(bounds, rectangle->width * device.ScaleX / 2,
                                    rectangle->height * device.ScaleY / 2);
  else
    device.Painter->drawRect(bounds);
}

void RopDraw(wmfAPI* api, wmfROP_Draw_t* rop) {
  Device& device = DeviceOf(api);
  const QRectF bounds = device.Map(rop->TL, rop->BR);
  switch (rop->ROP) {
    case 0x00000042:  // BLACKNESS
      device.Painter->fillRect(bounds, Qt::black);
      break;
    case 0x00FF0062:  // WHITENESS
      device.Painter->fillRect(bounds, Qt::white);
      break;
    case 0x00F00021:  // PATCOPY
      device.Painter->fillRect(bounds, BrushOf(rop->dc));
      break;
    default:
      break;
  }
}

void BmpRead(wmfAPI* /*api*/, wmfBMP_Read_t* read) {
  read->bmp.data = nullptr;
  if (read->buffer == nullptr) return;
  auto image = std::make_unique<QImage>(
      DibImage(QByteArray::fromRawData(reinterpret_cast<const char*>(read->buffer), read->length)));
  if (image->isNull()) return;
  read->bmp.width = static_cast<U16>(image->width());
  read->bmp.height = static_cast<U16>(image->height());
  read->bmp.data = image.release();
}

void BmpFree(wmfAPI* /*api*/, wmfBMP* bmp) {
  delete static_cast<QImage*>(bmp->data);
  bmp->data = nullptr;
}

void BmpDraw(wmfAPI* api, wmfBMP_Draw_t* draw) {
  if (draw->bmp.data == nullptr) return;
  Device& device = DeviceOf(api);
  const QImage& image = *static_cast<QImage*>(draw->bmp.data);
  // Rows of a DIB count from the bottom; the crop does too.
  const QRect crop(draw->crop.x, image.height() - draw->crop.y - draw->crop.h, draw->crop.w, draw->crop.h);
  const QPointF at = device.Map(draw->pt);
  const QSizeF size(draw->crop.w * draw->pixel_width * device.ScaleX,
                    draw->crop.h * draw->pixel_height * device.ScaleY);
  device.Painter->drawImage(QRectF(at, size), image, crop);
}

// Draws `text` from `at` (pixels) on the baseline; returns where the next character would start.
QPointF DrawString(Device& device, wmfDrawText_t* text, QPointF at, const QString& decoded) {
  const wmfFont* font = WMF_DC_FONT(text->dc);
  const QFont qfont = FontOf(font, std::abs(text->font_height * device.ScaleY));
  const QFontMetricsF metrics(qfont);
  const double advance = metrics.horizontalAdvance(decoded);

  QPainter& painter = *device.Painter;
  painter.save();
  painter.setFont(qfont);
  painter.setPen(ColourOf(WMF_DC_TEXTCOLOR(text->dc)));
  painter.translate(at);
  painter.rotate(-WMF_TEXT_ANGLE(font) * 180 / M_PI);
  if (WMF_DC_OPAQUE(text->dc))
    painter.fillRect(QRectF(0, -metrics.ascent(), advance, metrics.height()),
                     ColourOf(WMF_DC_BACKGROUND(text->dc)));
  painter.drawText(QPointF(0, 0), decoded);
  const QPointF end = painter.transform().map(QPointF(advance, 0));
  painter.restore();
  return end;
}

void DrawText(wmfAPI* api, wmfDrawText_t* text) {
  Device& device = DeviceOf(api);
  NoteMapping(device, text->dc);
  const wmfFont* font = WMF_DC_FONT(text->dc);
  QByteArray bytes(text->str);
  // Some writers send a double-byte character one byte at a time, each at its own place: the lead byte
  // waits for its trail byte, and the character is drawn where the lead byte stood.
  if (!device.PendingText.isEmpty() && !bytes.isEmpty()) {
    DrawString(device, text, device.PendingAt, Decode(font, device.PendingText + bytes.left(1)));
    bytes.remove(0, 1);
  }
  device.PendingText.clear();
  int unpaired = 0;
  for (const char byte : bytes)
    unpaired = IsLeadByte(CodePageOf(font), static_cast<unsigned char>(byte)) && unpaired == 0 ? 1 : 0;
  QByteArray lead;
  if (unpaired == 1) {
    lead = bytes.right(1);
    bytes.chop(1);
  }
  const QPointF end = bytes.isEmpty() ? device.Map(text->pt)
                                      : DrawString(device, text, device.Map(text->pt), Decode(font, bytes));
  if (!lead.isEmpty()) {
    device.PendingText = lead;
    device.PendingAt = end;
  }
}

void UserData(wmfAPI* /*api*/, wmfUserData_t* /*data*/) {}

void RegionFrame(wmfAPI* api, wmfPolyRectangle_t* region) {
  Device& device = DeviceOf(api);
  QPen pen(BrushOf(region->dc), qMax(1.0, region->width * device.ScaleX));
  device.Painter->setPen(pen);
  device.Painter->setBrush(Qt::NoBrush);
  for (unsigned int i = 0; i < region->count; ++i)
    device.Painter->drawRect(device.Map(region->TL[i], region->BR[i]));
}

void RegionPaint(wmfAPI* api, wmfPolyRectangle_t* region) {
  Device& device = DeviceOf(api);
  for (unsigned int i = 0; i < region->count; ++i)
    device.Painter->fillRect(device.Map(region->TL[i], region->BR[i]), BrushOf(region->dc));
}

void RegionClip(wmfAPI* api, wmfPolyRectangle_t* region) {
  Device& device = DeviceOf(api);
  if (region->count == 0) {
    device.Painter->setClipping(false);
    return;
  }
  QRegion clip;
  for (unsigned int i = 0; i < region->count; ++i)
    clip += device.Map(region->TL[i], region->BR[i]).toAlignedRect();
  device.Painter->setClipRegion(clip);
}

// The width of `text` in `font` per unit of the font's height. libwmf takes the height in its vertical
// points and the width in its horizontal ones, which differ where an anisotropic window is not square: the
// width is given in horizontal points, so that a centred or right-aligned text starts where it should.
float StringWidth(wmfAPI* api, wmfFont* font, char* text) {
  constexpr double kHeight = 100;
  const Device& device = DeviceOf(api);
  const QFontMetricsF metrics(FontOf(font, kHeight));
  const double width = metrics.horizontalAdvance(Decode(font, QByteArrayView(text))) / kHeight;
  return static_cast<float>(width * device.ScaleY / device.ScaleX);
}

void MapFont(wmfAPI* /*api*/, wmfFont* /*font*/) {}

// Installs the callbacks when libwmflite creates its player.
void InstallCallbacks(wmfAPI* api) {
  auto* callbacks = static_cast<wmfFunctionReference*>(wmf_calloc(api, 1, sizeof(wmfFunctionReference)));
  api->function_reference = callbacks;
  if (callbacks == nullptr) return;
  callbacks->device_open = DeviceOpen;
  callbacks->device_close = DeviceClose;
  callbacks->device_begin = DeviceBegin;
  callbacks->device_end = DeviceEnd;
  callbacks->flood_interior = Flood;
  callbacks->flood_exterior = Flood;
  callbacks->draw_pixel = DrawPixel;
  callbacks->draw_pie = DrawPie;
  callbacks->draw_chord = DrawChord;
  callbacks->draw_arc = DrawArc;
  callbacks->draw_ellipse = DrawEllipse;
  callbacks->draw_line = DrawLine;
  callbacks->poly_line = PolyLine;
  callbacks->draw_polygon = DrawPolygon;
  callbacks->draw_polypolygon = DrawPolyPolygon;
  callbacks->draw_rectangle = DrawRectangle;
  callbacks->rop_draw = RopDraw;
  callbacks->bmp_draw = BmpDraw;
  callbacks->bmp_read = BmpRead;
  callbacks->bmp_free = BmpFree;
  callbacks->draw_text = DrawText;
  callbacks->udata_init = UserData;
  callbacks->udata_copy = UserData;
  callbacks->udata_set = UserData;
  callbacks->udata_free = UserData;
  callbacks->region_frame = RegionFrame;
  callbacks->region_paint = RegionPaint;
  callbacks->region_clip = RegionClip;

  auto* fonts = static_cast<wmfFontData*>(wmf_calloc(api, 1, sizeof(wmfFontData)));
  api->font_data = fonts;
  if (fonts == nullptr) return;
  fonts->map = MapFont;
  fonts->stringwidth = StringWidth;
}

struct ApiCloser {
  void operator()(wmfAPI* api) const { wmf_lite_destroy(api); }
};

// The frame of a placeable file in libwmf's points. libwmf maps a logical unit to a size of its own choosing
// (an anisotropic window becomes 1024 points square), which a first play reveals: the frame is the file's
// bounding box in logical units, mapped as its first drawing is.
std::optional<wmfD_Rect> FrameOf(wmfAPI* api, const QByteArray& bytes) {
  if (qFromLittleEndian<quint32>(bytes.constData()) != 0x9AC6CDD7U) return std::nullopt;
  const auto left = qFromLittleEndian<qint16>(bytes.constData() + 6);
  const auto top = qFromLittleEndian<qint16>(bytes.constData() + 8);
  const auto right = qFromLittleEndian<qint16>(bytes.constData() + 10);
  const auto bottom = qFromLittleEndian<qint16>(bytes.constData() + 12);
  Device probe;
  probe.Picture = QImage(1, 1, QImage::Format_RGB32);
  probe.Painter = std::make_unique<QPainter>(&probe.Picture);
  void* kept = api->device_data;
  api->device_data = &probe;
  wmfD_Rect extent{};
  const wmf_error_t played = wmf_play(api, 0, &extent);
  probe.Painter.reset();
  api->device_data = kept;
  if (played != wmf_E_None) return std::nullopt;
  const wmfDC& mapping = probe.Mapping;
  if (mapping.pixel_width <= 0 || mapping.pixel_height <= 0) return std::nullopt;
  // A negative extent turns its axis over.
  const double unitX = mapping.pixel_width * (mapping.Window.width < 0 ? -1 : 1);
  const double unitY = mapping.pixel_height * (mapping.Window.height < 0 ? -1 : 1);
  const auto mapX = [&](qint16 x) { return static_cast<float>((x - mapping.Window.Ox) * unitX); };
  const auto mapY = [&](qint16 y) { return static_cast<float>((y - mapping.Window.Oy) * unitY); };
  const wmfD_Rect frame{.TL = {qMin(mapX(left), mapX(right)), qMin(mapY(top), mapY(bottom))},
                        .BR = {qMax(mapX(left), mapX(right)), qMax(mapY(top), mapY(bottom))}};
  if (!(frame.BR.x > frame.TL.x) || !(frame.BR.y > frame.TL.y)) return std::nullopt;
  return frame;
}

}  // namespace

Result<QImage> DrawWmf(const QByteArray& bytes) {
  const Failure damaged{"WMF ファイルが壊れています。"};
  wmfAPI_Options options{};
  options.function = InstallCallbacks;
  wmfAPI* created = nullptr;
  const unsigned long flags =
      WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_lite_create(&created, flags, &options) != wmf_E_None || created == nullptr) {
    if (created != nullptr) wmf_lite_destroy(created);
    return Failure{"WMF を読む準備ができませんでした。"};
  }
  const std::unique_ptr<wmfAPI, ApiCloser> api(created);
  Device device;
  api->device_data = &device;

  QByteArray contents = bytes;  // libwmf reads from a writable buffer
  if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(contents.data()), contents.size()) !=
      wmf_E_None)
    return damaged;
  if (wmf_scan(api.get(), 0, &device.Bounds) != wmf_E_None) return damaged;
  unsigned int width = 0;
  unsigned int height = 0;
  if (wmf_display_size(api.get(), &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
    return Failure{"WMF ファイルの大きさが分かりません。"};
  QSize size(static_cast<int>(qMin(width, 100000U)), static_cast<int>(qMin(height, 100000U)));
  if (size.width() > kLargestMetafileSide || size.height() > kLargestMetafileSide)
    size = size.scaled(kLargestMetafileSide, kLargestMetafileSide, Qt::KeepAspectRatio);
  size = size.expandedTo({1, 1});

  // A placeable file states its frame, which is the picture, as the system shows it; without one the
  // drawing's own extent is the picture.
  // A frame that misses the drawing altogether is a frame misread.
  const wmfD_Rect drawn = device.Bounds;
  if (const std::optional<wmfD_Rect> frame = FrameOf(api.get(), bytes);
      frame && frame->TL.x < drawn.BR.x && drawn.TL.x < frame->BR.x && frame->TL.y < drawn.BR.y &&
      drawn.TL.y < frame->BR.y)
    device.Bounds = *frame;
  const double boundsWidth = device.Bounds.BR.x - device.Bounds.TL.x;
  const double boundsHeight = device.Bounds.BR.y - device.Bounds.TL.y;
  if (!(boundsWidth > 0) || !(boundsHeight > 0)) return damaged;
  device.ScaleX = size.width() / boundsWidth;
  device.ScaleY = size.height() / boundsHeight;
  device.Picture = QImage(size, QImage::Format_RGB32);
  device.Picture.fill(Qt::white);
  device.Painter = std::make_unique<QPainter>(&device.Picture);
  device.Painter->setRenderHint(QPainter::Antialiasing);
  // The player writes the drawing's own extent into the rectangle it is given, which must not move the
  // picture's corner while it plays.
  wmfD_Rect extent = device.Bounds;
  const wmf_error_t played = wmf_play(api.get(), 0, &extent);
  device.Painter.reset();
  api->device_data = nullptr;
  if (played != wmf_E_None) return damaged;
  return device.Picture;
}

}  // namespace tovami
