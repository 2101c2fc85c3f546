// Metadata as cameras and photo tools put it into JPEG files, made by hand
// for the tests: a small EXIF block, an XMP packet, IPTC keywords inside
// Photoshop resources, the APPn segments that carry them, and a JPEG file
// with such segments behind its start of image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A TIFF-structured EXIF block (little-endian): Make and Orientation in the
// first directory, DateTimeOriginal and the pixel sizes in the EXIF one.
std::vector<uint8_t> ExifBlock(uint16_t orientation, uint32_t width, uint32_t height,
                               const char* make = "Canon");
// An XMP packet with the title "Old bridge" and tiff:Orientation 6.
extern const std::string kXmpPacket;
// Photoshop resources with one IPTC resource holding the keyword "bridge".
std::vector<uint8_t> PhotoshopIptc();

std::vector<uint8_t> ExifSegment(const std::vector<uint8_t>& exif);
std::vector<uint8_t> XmpSegment(const std::string& packet);
std::vector<uint8_t> IccSegment(const std::vector<uint8_t>& profile, int sequence = 1, int count = 1);
std::vector<uint8_t> PhotoshopSegment(const std::vector<uint8_t>& resources);
// The JPEG file with the segments right behind its start of image.
std::vector<uint8_t> JpegWithSegments(const std::vector<uint8_t>& jpeg,
                                      const std::vector<std::vector<uint8_t>>& segments);
