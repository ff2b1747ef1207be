#pragma once

/* The interface of the tag module (libaudorin_id3.so), which alone links
 * TagLib: audorin opens it when a tag is first read or written, so the
 * program starts without TagLib. Plain C types only, so the two sides agree
 * on nothing but this header. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a function or the fields change, so that a stale module
 * beside a newer audorin is refused rather than called wrongly. */
#define MEL_ID3_INTERFACE_VERSION 1

/* Which tags a write produces. */
#define MEL_ID3_TAG_V1 1
#define MEL_ID3_TAG_V2 2

/* The fields of a file's tags. Texts are UTF-8, NULL or "" for none. */
typedef struct MelId3Fields
{
    uint32_t track;
    uint32_t trackCount;
    const char* artist;
    const char* title;
    const char* comment;
    const char* album;
    const char* year;
} MelId3Fields;

/* Receives what a read found; the texts live only during the call. */
typedef void (*MelId3ReadSink)(const MelId3Fields* fields, void* context);

typedef int (*MelId3InterfaceVersionFn)(void);
/* Title, artist, comment and year, each from the first frame of its kind in
 * the version 2 tag, else from the version 1 tag. path is as the file system
 * spells it. Nonzero, after one call of sink, when the file could be read. */
typedef int (*MelId3ReadFn)(const char* path, MelId3ReadSink sink, void* context);
/* Writes the given fields into the tags (MEL_ID3_TAG_* bits); allFields adds
 * track, album and year to artist, title and comment. Nonzero when saved. */
typedef int (*MelId3WriteFn)(const char* path, const MelId3Fields* fields, int tags, int allFields);

#define MEL_ID3_INTERFACE_VERSION_NAME "mel_id3_interface_version"
#define MEL_ID3_READ_NAME "mel_id3_read"
#define MEL_ID3_WRITE_NAME "mel_id3_write"

#ifdef __cplusplus
}
#endif
