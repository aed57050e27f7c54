#pragma once
// libfprint is loaded the first time the reader is asked for, not when the
// program starts: with it come GLib's object and I/O libraries, USB and udev,
// which the counter does not need until a finger is read. The reader layer
// includes this header in place of <fprint.h>; every libfprint call (and the
// few GObject and GIO calls it makes) then goes through a table filled when
// the library is opened. GLib itself is loaded with Qt, so its calls stay
// direct.
//
// The type casts (FP_DEVICE(), FP_PRINT()) are plain C casts here: their
// checks would call into GObject before the library is there.
#ifndef G_DISABLE_CAST_CHECKS
#define G_DISABLE_CAST_CHECKS
#endif
// libfprint's headers come first: Qt's keyword macros would break GLib's.
#include <fprint.h>

#define PARVELA_FPRINT_FUNCOES(X)   \
  X(fp_context_get_devices)         \
  X(fp_context_new)                 \
  X(fp_device_close)                \
  X(fp_device_close_finish)         \
  X(fp_device_enroll)               \
  X(fp_device_enroll_finish)        \
  X(fp_device_error_quark)          \
  X(fp_device_get_device_id)        \
  X(fp_device_get_driver)           \
  X(fp_device_get_nr_enroll_stages) \
  X(fp_device_get_type)             \
  X(fp_device_has_feature)          \
  X(fp_device_identify)             \
  X(fp_device_identify_finish)      \
  X(fp_device_is_open)              \
  X(fp_device_open)                 \
  X(fp_device_open_finish)          \
  X(fp_device_retry_quark)          \
  X(fp_device_verify)               \
  X(fp_device_verify_finish)        \
  X(fp_image_get_data)              \
  X(fp_image_get_height)            \
  X(fp_image_get_width)             \
  X(fp_print_compatible)            \
  X(fp_print_deserialize)           \
  X(fp_print_equal)                 \
  X(fp_print_get_image)             \
  X(fp_print_get_type)              \
  X(fp_print_new)                   \
  X(fp_print_serialize)             \
  X(fp_print_set_finger)            \
  X(g_cancellable_cancel)           \
  X(g_cancellable_new)              \
  X(g_io_error_quark)               \
  X(g_object_ref)                   \
  X(g_object_unref)                 \
  X(g_type_check_instance_cast)

namespace carregafprint {

struct Funcoes {
#define PARVELA_FPRINT_MEMBRO(nome) decltype(&::nome) nome = nullptr;
  PARVELA_FPRINT_FUNCOES(PARVELA_FPRINT_MEMBRO)
#undef PARVELA_FPRINT_MEMBRO
};

// Opens libfprint once (safe from any thread); false when it cannot be
// opened or lacks a call, which the reader layer reports as a reader that
// could not start.
bool carrega();
// The table; opens the library on first use. Without the library the
// libfprint calls are empty and the object calls do nothing, so a wait made
// before any reader was found still ends cleanly.
const Funcoes& funcoes();

}  // namespace carregafprint

#ifndef PARVELA_CARREGAFPRINT_IMPLEMENTACAO
#define fp_context_get_devices (carregafprint::funcoes().fp_context_get_devices)
#define fp_context_new (carregafprint::funcoes().fp_context_new)
#define fp_device_close (carregafprint::funcoes().fp_device_close)
#define fp_device_close_finish (carregafprint::funcoes().fp_device_close_finish)
#define fp_device_enroll (carregafprint::funcoes().fp_device_enroll)
#define fp_device_enroll_finish (carregafprint::funcoes().fp_device_enroll_finish)
#define fp_device_error_quark (carregafprint::funcoes().fp_device_error_quark)
#define fp_device_get_device_id (carregafprint::funcoes().fp_device_get_device_id)
#define fp_device_get_driver (carregafprint::funcoes().fp_device_get_driver)
#define fp_device_get_nr_enroll_stages (carregafprint::funcoes().fp_device_get_nr_enroll_stages)
#define fp_device_get_type (carregafprint::funcoes().fp_device_get_type)
#define fp_device_has_feature (carregafprint::funcoes().fp_device_has_feature)
#define fp_device_identify (carregafprint::funcoes().fp_device_identify)
#define fp_device_identify_finish (carregafprint::funcoes().fp_device_identify_finish)
#define fp_device_is_open (carregafprint::funcoes().fp_device_is_open)
#define fp_device_open (carregafprint::funcoes().fp_device_open)
#define fp_device_open_finish (carregafprint::funcoes().fp_device_open_finish)
#define fp_device_retry_quark (carregafprint::funcoes().fp_device_retry_quark)
#define fp_device_verify (carregafprint::funcoes().fp_device_verify)
#define fp_device_verify_finish (carregafprint::funcoes().fp_device_verify_finish)
#define fp_image_get_data (carregafprint::funcoes().fp_image_get_data)
#define fp_image_get_height (carregafprint::funcoes().fp_image_get_height)
#define fp_image_get_width (carregafprint::funcoes().fp_image_get_width)
#define fp_print_compatible (carregafprint::funcoes().fp_print_compatible)
#define fp_print_deserialize (carregafprint::funcoes().fp_print_deserialize)
#define fp_print_equal (carregafprint::funcoes().fp_print_equal)
#define fp_print_get_image (carregafprint::funcoes().fp_print_get_image)
#define fp_print_get_type (carregafprint::funcoes().fp_print_get_type)
#define fp_print_new (carregafprint::funcoes().fp_print_new)
#define fp_print_serialize (carregafprint::funcoes().fp_print_serialize)
#define fp_print_set_finger (carregafprint::funcoes().fp_print_set_finger)
#define g_cancellable_cancel (carregafprint::funcoes().g_cancellable_cancel)
#define g_cancellable_new (carregafprint::funcoes().g_cancellable_new)
#define g_io_error_quark (carregafprint::funcoes().g_io_error_quark)
// GObject wraps this one in a macro of its own that keeps the argument's type.
#undef g_object_ref
#define g_object_ref (carregafprint::funcoes().g_object_ref)
#define g_object_unref (carregafprint::funcoes().g_object_unref)
#define g_type_check_instance_cast (carregafprint::funcoes().g_type_check_instance_cast)
#endif
