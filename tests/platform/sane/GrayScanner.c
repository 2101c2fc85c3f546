/* A SANE backend for the tests: a flatbed scanner that can only scan in
   gray, as some document scanners do. It sends a 16 x 8 gray ramp at 8 bits
   and offers the resolutions 75, 150 and 300 dpi. Its second device,
   "tintoragray:jammed", fails every read as a jammed scanner does. No
   thread reads for it, so a failure is answered at once and in order.
   Loaded by SANE's dll backend as "tintoragray" from the folder the tests
   put on LD_LIBRARY_PATH. */
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <string.h>

#define WIDTH 16
#define HEIGHT 8

/* These are indexes into `options`, so their order must match the option numbers frontends use.
   The last one is the count, 3, which option 0 reports. */
enum { optCount, optMode, optResolution, optOptions };

static const SANE_Device device = {"0", "Tintora", "Gray flatbed", "flatbed scanner"};
static const SANE_Device jammed = {"jammed", "Tintora", "Jammed flatbed", "flatbed scanner"};
static const SANE_Device* devices[] = {&device, &jammed, NULL};
static SANE_String_Const modes[] = {SANE_VALUE_SCAN_MODE_GRAY, NULL};
/* SANE word lists begin with their length: 3 here, then the three values. The search in
   control_option therefore runs from index 1 to 3. */
static const SANE_Word resolutions[] = {3, 75, 150, 300};
static SANE_Option_Descriptor options[optOptions];
static SANE_Word resolution = 75;
/* This state belongs to the library, not to a handle: after open the handle is ignored, so one
   device at a time can be in use. */
static int opened, scanning, jams;
static size_t sent;

/* The dll backend looks its functions up by such names: BACKEND(open) becomes
   sane_tintoragray_open. */
#define BACKEND(name) sane_tintoragray_##name

/* Builds the option table anew and goes back to 75 dpi with nothing open, so a second init does
   not inherit settings from the first. The fields `jams` and `sent` are left alone, since open and
   start set them. */
SANE_Status BACKEND(init)(SANE_Int* version, SANE_Auth_Callback authorize) {
  (void)authorize;
  if (version) *version = SANE_VERSION_CODE(1, 0, 0);
  memset(options, 0, sizeof options);
  options[optCount] = (SANE_Option_Descriptor){"",
                                               SANE_TITLE_NUM_OPTIONS,
                                               "",
                                               SANE_TYPE_INT,
                                               SANE_UNIT_NONE,
                                               sizeof(SANE_Word),
                                               SANE_CAP_SOFT_DETECT,
                                               SANE_CONSTRAINT_NONE,
                                               {0}};
  options[optMode] = (SANE_Option_Descriptor){SANE_NAME_SCAN_MODE,
                                              SANE_TITLE_SCAN_MODE,
                                              "",
                                              SANE_TYPE_STRING,
                                              SANE_UNIT_NONE,
                                              8,
                                              SANE_CAP_SOFT_DETECT | SANE_CAP_SOFT_SELECT,
                                              SANE_CONSTRAINT_STRING_LIST,
                                              {0}};
  /* The constraint is a union whose first member the initializer cleared; the member set here must
     be the one the constraint type above names. */
  options[optMode].constraint.string_list = modes;
  options[optResolution] = (SANE_Option_Descriptor){SANE_NAME_SCAN_RESOLUTION,
                                                    SANE_TITLE_SCAN_RESOLUTION,
                                                    "",
                                                    SANE_TYPE_INT,
                                                    SANE_UNIT_DPI,
                                                    sizeof(SANE_Word),
                                                    SANE_CAP_SOFT_DETECT | SANE_CAP_SOFT_SELECT,
                                                    SANE_CONSTRAINT_WORD_LIST,
                                                    {0}};
  options[optResolution].constraint.word_list = resolutions;
  resolution = 75;
  opened = scanning = 0;
  return SANE_STATUS_GOOD;
}

void BACKEND(exit)(void) {}

SANE_Status BACKEND(get_devices)(const SANE_Device*** list, SANE_Bool localOnly) {
  (void)localOnly;
  *list = devices;
  return SANE_STATUS_GOOD;
}

SANE_Status BACKEND(open)(SANE_String_Const name, SANE_Handle* handle) {
  /* The dll backend puts "tintoragray:" before the names and takes it off again. */
  jams = strcmp(name, "jammed") == 0;
  /* An empty name asks for the default device, which is the gray one. */
  if (!jams && name[0] != '\0' && strcmp(name, "0") != 0) return SANE_STATUS_INVAL;
  opened = 1;
  *handle = (SANE_Handle)(jams ? &jammed : &device);
  return SANE_STATUS_GOOD;
}

void BACKEND(close)(SANE_Handle handle) {
  (void)handle;
  opened = scanning = 0;
}

const SANE_Option_Descriptor* BACKEND(get_option_descriptor)(SANE_Handle handle, SANE_Int option) {
  (void)handle;
  /* NULL tells a frontend that walks the numbers upwards that there are no more options. */
  return option >= 0 && option < optOptions ? &options[option] : NULL;
}

SANE_Status BACKEND(control_option)(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value,
                                    SANE_Int* info) {
  (void)handle;
  /* No reload flags are ever reported: a new resolution changes neither the descriptors nor the
     parameters, as the page stays 16 x 8 at each setting. */
  if (info) *info = 0;
  if (action == SANE_ACTION_GET_VALUE) {
    if (option == optCount)
      *(SANE_Word*)value = optOptions;
    else if (option == optMode)
      strcpy(value, SANE_VALUE_SCAN_MODE_GRAY);
    else if (option == optResolution)
      *(SANE_Word*)value = resolution;
    else
      return SANE_STATUS_INVAL;
    return SANE_STATUS_GOOD;
  }
  if (action != SANE_ACTION_SET_VALUE) return SANE_STATUS_UNSUPPORTED;
  if (option == optMode)
    return strcmp(value, SANE_VALUE_SCAN_MODE_GRAY) == 0 ? SANE_STATUS_GOOD : SANE_STATUS_INVAL;
  if (option == optResolution) {
    /* Only an exact match is taken. Asking for 100 gives SANE_STATUS_INVAL and leaves the former
       resolution, rather than rounding to 75 or 150. */
    const SANE_Word wanted = *(SANE_Word*)value;
    for (int i = 1; i <= resolutions[0]; ++i)
      if (resolutions[i] == wanted) {
        resolution = wanted;
        return SANE_STATUS_GOOD;
      }
  }
  return SANE_STATUS_INVAL;
}

SANE_Status BACKEND(get_parameters)(SANE_Handle handle, SANE_Parameters* p) {
  (void)handle;
  p->format = SANE_FRAME_GRAY;
  p->last_frame = SANE_TRUE;
  /* At 8 bits a gray pixel is one byte, so a line has as many bytes as pixels, with no padding. */
  p->bytes_per_line = WIDTH;
  p->pixels_per_line = WIDTH;
  p->lines = HEIGHT;
  p->depth = 8;
  return SANE_STATUS_GOOD;
}

SANE_Status BACKEND(start)(SANE_Handle handle) {
  (void)handle;
  if (!opened) return SANE_STATUS_INVAL;
  scanning = 1;
  /* Each start sends the page again from its first byte, also after a cancel in the middle. */
  sent = 0;
  return SANE_STATUS_GOOD;
}

SANE_Status BACKEND(read)(SANE_Handle handle, SANE_Byte* data, SANE_Int max, SANE_Int* length) {
  (void)handle;
  *length = 0;
  if (!scanning) return SANE_STATUS_INVAL;
  /* Checked before any byte is copied, so the jam comes on the first read with a length of 0.
     Scanning stays on, and further reads fail the same way until cancel or close. */
  if (jams) return SANE_STATUS_JAMMED;
  /* The end is told by a read of its own, after the one that gave the last byte. With max 100 the
     128 bytes come as 100, then 28, then SANE_STATUS_EOF with length 0. */
  if (sent == WIDTH * HEIGHT) {
    scanning = 0;
    return SANE_STATUS_EOF;
  }
  while (*length < max && sent < WIDTH * HEIGHT) {
    /* Column times 16 plus row: byte 37 is column 5 of row 2 and gets 5 * 16 + 2 = 82. No two
       pixels share a value, so a shifted or swapped one shows, and the largest, 15 * 16 + 7 = 247,
       still fits a byte. */
    data[(*length)++] = (SANE_Byte)(sent % WIDTH * 16 + sent / WIDTH);
    ++sent;
  }
  return SANE_STATUS_GOOD;
}

void BACKEND(cancel)(SANE_Handle handle) {
  (void)handle;
  scanning = 0;
}

SANE_Status BACKEND(set_io_mode)(SANE_Handle handle, SANE_Bool nonBlocking) {
  (void)handle;
  /* Blocking mode is the only one; asking for it explicitly succeeds. */
  return nonBlocking ? SANE_STATUS_UNSUPPORTED : SANE_STATUS_GOOD;
}

SANE_Status BACKEND(get_select_fd)(SANE_Handle handle, SANE_Int* fd) {
  (void)handle;
  (void)fd;
  return SANE_STATUS_UNSUPPORTED;
}
