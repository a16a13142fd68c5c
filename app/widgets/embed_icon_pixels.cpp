// Build tool: writes the C++ source of ProgramIconPixels() from square PNG files.
// Usage: embed_icon_pixels OUTPUT.cpp PNG...
#include <QImage>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: embed_icon_pixels OUTPUT.cpp PNG...\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Generated at build time from data/ratiokit.svg; do not edit.\n"
         "#include \"app/widgets/program_icon_pixels.h\"\n\n"
         "namespace ratiokit {\nnamespace {\n\n";
  QList<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const QImage image = QImage(QString::fromLocal8Bit(argv[i]))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "embed_icon_pixels: %s is no square image\n", argv[i]);
      return 1;
    }
    sizes.append(image.width());
    out << "const std::uint32_t kIcon" << image.width() << "[] = {";
    char word[16];
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        std::snprintf(word, sizeof word, "0x%08xu,", row[x]);
        out << ((x % 6) == 0 ? "\n   " : "") << ' ' << word;
      }
    }
    out << "\n};\n\n";
  }
  out << "const IconPixels kIcons[] = {";
  for (const int size : sizes) out << "{" << size << ", kIcon" << size << "}, ";
  out << "};\n\n}  // namespace\n\n"
         "std::span<const IconPixels> ProgramIconPixels() { return kIcons; }\n\n"
         "}  // namespace ratiokit\n";
  out.close();
  return out ? 0 : 1;
}
