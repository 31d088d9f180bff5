// The engine's facade: the one class through which the application drives it.
//
// Conventions, unless a method says otherwise:
//  - Methods work on the selected document and its selected page.
//  - 1 is success and 0 failure; some failures also leave a code for LastErrorCode (see error_code.h).
//  - Engine objects are handed out as IDs, 0 standing for none. An ID is never given to a second object.
//  - Pages, fields, annotations and list items are numbered from 1.
//  - Lengths and coordinates are in the selected document's unit and origin.
//  - Text and paths are UTF-16; std::string holds bytes. A getter that fails gives an empty result.
//  - Bad data never raise an exception.
//
// Each section below is one family of methods, implemented in the source file that its heading names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/text_char_boxes.h"

namespace veldomark {

class DeviceContext;
class EmfDeviceContext;
class FacadeState;
struct PageObjectListing;
class SharedContentReadings;
class Stream;
class TPrinter;

/// One code of a string shown in a font, as the engine reads it.
struct ShownFontCode {
  /// In bytes.
  int length = 1;
  /// What readers read it as: by the font's ToUnicode map, else by its encoding; empty when neither says.
  std::u16string text;
  /// How far it moves the pen, in thousandths of the size, as the engine draws it.
  double width = 0;
};

/// How the selected font draws a character, for drawing it outside a page as the page's text would.
struct FontCharacterShape {
  /// 1 where the font shows it itself (as `FontHasCharacter` says), 2 where text written in the font draws it in the
  /// installed face like it that `AddFontLike` adds for it, 0 where neither draws it.
  int drawn_by = 0;
  /// How far it moves the pen, in thousandths of the size.
  double width = 0;
  /// False where the glyph is not known as an outline: a Type 3 font's glyphs are procedures.
  bool outlined = false;
  /// The outline from the pen, in thousandths of the size, y upward: a letter for each element, 'M' a move and 'L' a
  /// line to one point, 'Q' a quadratic curve through two and 'C' a cubic one through three, 'Z' a close; the points'
  /// coordinates, x then y, in `points` in the same order. Empty for a glyph that paints nothing.
  std::string elements;
  std::vector<double> points;
};

/// The IDs of two lists of the selected page, made together; 0 for one that could not be made.
struct PageTextAndImageLists {
  int text_blocks = 0;  ///< As ExtractPageTextBlocks gives it.
  int images = 0;       ///< As GetPageImageList gives it.
};

/// Used by one thread at a time. Several engines may live side by side; they share no document.
class TZaltoPDF {
 public:
  /// Starts with one blank document of one page, selected.
  TZaltoPDF();
  virtual ~TZaltoPDF();
  TZaltoPDF(const TZaltoPDF&) = delete;
  TZaltoPDF& operator=(const TZaltoPDF&) = delete;

  // ---- Document list, units and progress (session.cpp) ----

  /// The code left by the latest failure; reading it resets it to 0.
  int LastErrorCode();
  /// Long operations call the handler with a percentage.
  void SetOnProgress(std::function<void(int percent)> handler);
  /// The number of open documents; never less than 1.
  int DocumentCount();
  /// The ID of the document at a position of the list.
  int GetDocumentID(int index);
  /// The ID of the selected document.
  int SelectedDocument();
  /// Brings a document into force with its own page selection, unit and origin.
  int SelectDocument(int document_id);
  /// Adds a blank document of one page, selects it and returns its ID.
  int NewDocument();
  /// Frees a document. The selection moves to a neighbour, or to a new blank document when it was the only one.
  int RemoveDocument(int document_id);
  /// 1 millimetres, 2 inches, anything else points.
  int SetMeasurementUnits(int measurement_units);
  /// Sets the unit as so many points; 0 is refused.
  int SetScale(double new_scale);
  /// Multiplies the points per unit; 0 is refused.
  int MultiplyScale(double mult_scale_by);
  /// The corner that coordinates start from: 1 top left, 2 top right, 3 bottom right, anything else bottom left.
  int SetOrigin(int origin);
  /// The corner as SetOrigin numbers it.
  int GetOrigin();
  /// The number of decimals, 2 to 8, with which new numbers are written.
  int SetPrecision(int new_precision);
  /// The folder for temporary files, ending in "/".
  std::u16string GetTempPath();
  /// Keeps the present folder unless the new one passes TestTempPath.
  int SetTempPath(std::u16string_view new_path);
  /// Whether a file can be written to the temp folder and read back.
  int TestTempPath();

  // ---- Library settings and loading (loading.cpp) ----

  /// The engine's version, such as "15.11".
  std::u16string LibraryVersion();
  /// The version with its build numbers.
  std::u16string LibraryVersionEx();
  /// Switches a compatibility item, 100 to 199, on (1) or off (0).
  int SetCompatibility(int compatibility_item, int compatibility_mode);
  /// In mode 1, selecting a font does not add it to the page's resources; 0 is the default.
  int SetUpdateMode(int new_update_mode);
  /// How documents opened from now on parse their objects: 1 strictly, 2 tolerantly (default), 3 without stream data.
  int SetDecodeMode(int new_decode_mode);
  /// Adds the file as a new, selected document. Error 404 for a wrong password, 401 for any other failure.
  int LoadFromFile(std::u16string_view file_name, std::u16string_view password);
  /// As LoadFromFile, with the whole stream from its start.
  int LoadFromStream(Stream& in_stream, std::u16string_view password);
  /// As LoadFromFile, with the file's bytes.
  int LoadFromString(std::string source, std::u16string_view password);
  /// As LoadFromString, without a copy: engines that load one buffer share it, and none of them changes it.
  int LoadFromSharedString(std::shared_ptr<const std::string> source, std::u16string_view password);
  /// The bytes that the selected document was loaded from by LoadFromString or LoadFromSharedString, shared and never
  /// changed; null for a document loaded otherwise or made in memory.
  std::shared_ptr<const std::string> LoadedString();
  /// About what the objects of the selected document read or made so far take in memory, the data of streams aside.
  int64_t LoadedObjectBytes();
  /// Adds a font that is never to be embedded; 0 when it is listed already, in any letter case.
  int NoEmbedFontListAdd(std::u16string_view font_name);
  /// The number of fonts that are never embedded.
  int NoEmbedFontListCount();
  /// The name at a position of that list.
  std::u16string NoEmbedFontListGet(int index);
  /// Removes the name at a position of that list.
  int NoEmbedFontListRemoveIndex(int index);
  /// Removes a name, in any letter case, from that list.
  int NoEmbedFontListRemoveName(std::u16string_view font_name);
  /// Empties that list.
  int NoEmbedFontListRemoveAll();

  // ---- Saving and whole-document operations (saving.cpp) ----

  /// Writes the whole document, with ModDate set to now. On failure an existing file stays as it was: error 401 when
  /// the loaded file was changed underneath and can no longer be read, else 403.
  int SaveToFile(std::u16string_view file_name);
  /// The bytes that SaveToFile would write; error 999 when there are none.
  std::string SaveToString();
  /// Writes those bytes at the stream's position.
  int SaveToStream(Stream& out_stream);
  /// Adds the changes to the end of an existing file (else error 411), which on failure (error 403) stays as it was.
  int AppendToFile(std::u16string_view file_name);
  /// The bytes that AppendToString appends to in mode 2.
  int SetAppendInputFromString(std::string source);
  /// Mode 0: the loaded bytes and an update; 1: that update alone; 2: the append input and an update.
  std::string AppendToString(int append_mode);
  /// Whether the loaded file was optimised for the web.
  int IsLinearized();
  /// Gives the document a scratch file, which is emptied now and deleted with the document.
  int SetTempFile(std::u16string_view file_name);
  /// How scripts added from now on are stored: 1 as streams, 2 as compressed streams, anything else as strings.
  int SetJavaScriptMode(int js_mode);
  /// Parses every object that has not been needed yet.
  int CheckObjects();
  /// Element 0 or 1 of the file identifier: in hexadecimal with options 1, else one character for each byte.
  std::u16string GetDocumentIdentifier(int part, int options);
  /// The path given to LoadFromFile; empty for other documents.
  std::u16string GetDocumentFileName();
  /// The size in bytes of the latest save, or else of the loaded file.
  int64_t GetDocumentFileSize();
  /// Whether the file was damaged and its objects had to be searched for.
  int GetDocumentRepaired();
  /// Of a repaired document, the pages that the repair could not find, or whose content it could not find, and that
  /// show blank or in part; 0 for a document that needed no repair.
  int GetDocumentLostPages();

  // ---- Security (security.cpp) ----

  /// 0 not encrypted, 1 by the standard handler, 2 in a way that the engine does not know.
  int EncryptionStatus();
  /// The key length in bits; 0 when not encrypted.
  int EncryptionStrength();
  /// 0 none, 1 RC4, 2 AES-128, 3 AES-256.
  int EncryptionAlgorithm();
  /// Makes saves encrypted. Strength 0 RC4-40, 1 RC4-128, 2 AES-128, 3 and 4 AES-256. Errors 101 to 104, 601.
  int Encrypt(std::u16string_view owner, std::u16string_view user, int strength, int permissions);
  /// Removes the encryption, whichever password opened the document.
  int Decrypt();
  /// The permissions value for Encrypt and EncryptFile; an argument counts when it is 1.
  int EncodePermissions(int can_print, int can_copy, int can_change, int can_add_notes, int can_fill_fields,
                        int can_copy_access, int can_assemble, int can_print_full);
  /// Answers one question (0 to 13) about the protection; see engine/core/security/security_info.h.
  int SecurityInfo(int security_item);
  /// 1 for the user password, 2 for the owner password, 3 for both, 0 for neither or no encryption.
  int CheckPassword(std::u16string_view password);
  /// A text that carries the whole encryption, its key included: as secret as a password.
  std::u16string GetEncryptionFingerprint();
  /// Encrypts the document like the one the fingerprint was taken from. Error 103.
  int EncryptWithFingerprint(std::u16string_view fingerprint);
  /// The key under which this engine writes and reads fingerprints; an empty one is refused.
  int SetFingerprintKey(std::string_view key);

  // ---- Information, catalog and initial view (information.cpp) ----

  /// 0 version, 1 Author, 2 Title, 3 Subject, 4 Keywords, 5 Creator, 6 Producer, 7 CreationDate, 8 ModDate.
  std::u16string GetInformation(int key);
  /// Also takes 9 dc:subject and 10 xmpMM:subject. 1 only when the value reads back the same. Error 202.
  int SetInformation(int key, std::u16string_view new_value);
  /// Writes an information entry other than the six standard texts.
  int SetCustomInformation(std::u16string_view key, std::u16string_view new_value);
  /// Reads such an entry.
  std::u16string GetCustomInformation(std::u16string_view key);
  /// Removes any information entry.
  int RemoveCustomInformation(std::u16string_view key);
  /// Writes a text under a catalog key that the PDF standard does not define; an empty text removes it.
  int SetCatalogInformation(std::u16string_view key, std::u16string_view new_value);
  /// Reads such an entry.
  std::u16string GetCatalogInformation(std::u16string_view key);
  /// Location 1: in the information, as a string. 2: in the catalog; options 1 as a stream, 2 as a compressed one.
  int StoreCustomDataFromString(std::string_view key, std::string_view new_value, int location, int options);
  /// The bytes stored under the key.
  std::string RetrieveCustomDataToString(std::string_view key, int location);
  /// As StoreCustomDataFromString, with a file's bytes.
  int StoreCustomDataFromFile(std::u16string_view key, std::u16string_view file_name, int location, int options);
  /// Writes the stored bytes to a file; without any, leaves the file alone and gives 0.
  int RetrieveCustomDataToFile(std::u16string_view key, std::u16string_view file_name, int location);
  /// The non-standard keys of a location, quoted and separated by commas; location 2 ends with a comma.
  std::u16string GetCustomKeys(int location);
  /// 0 UseNone, 1 UseOutlines, 2 UseThumbs, 3 FullScreen, 4 UseOC, 5 UseAttachments; other values count as 0.
  int SetPageMode(int new_page_mode);
  /// The mode as SetPageMode numbers it.
  int GetPageMode();
  /// 0 SinglePage, 1 OneColumn, 2 and 3 TwoColumnLeft and Right, 4 and 5 TwoPageLeft and Right, 6 none.
  int SetPageLayout(int new_page_layout);
  /// The layout as SetPageLayout numbers it.
  int GetPageLayout();
  /// Sets option 1 to 16; see engine/document/metadata/initial_view.h.
  int SetViewerPreferences(int option, int new_value);
  /// The option's value; 0 when it is not set.
  int GetViewerPreferences(int option);
  /// The base of the document's relative links.
  int SetBaseURL(std::u16string_view new_base_url);
  /// That base.
  std::u16string GetBaseURL();
  /// Whether the document says that it is tagged.
  int IsTaggedPDF();
  /// Removes the usage-rights signatures; 1 when the catalog had a Perms dictionary.
  int RemoveUsageRights();
  /// 2 PDF/A-1b and 301 PDF/A-3b, for documents that were not loaded; 302 PDF/A-3b for any.
  int SetPDFAMode(int new_mode);
  /// Comment lines for the head of the next full save.
  int SetHeaderCommentsFromString(std::string_view source);

  // ---- Objects by number (raw_objects.cpp) ----

  /// The number of indirect objects.
  int GetObjectCount();
  /// The highest object number.
  int GetMaxObjectNumber();
  /// An object in PDF syntax, without its "obj" wrapper.
  std::string GetObjectToString(int object_number);
  /// The decoded data of a stream object.
  std::string GetObjectAsStreamToString(int object_number);
  /// Replaces an object by one given in PDF syntax; a source that reads as null changes nothing.
  int SetObjectFromString(int object_number, std::string_view source);
  /// Replaces the data of a stream object, compressing them with options 1.
  int SetObjectAsStreamFromString(int object_number, std::string_view source, int options);
  /// Whether the object could not be found where the file says it is.
  int GetObjectDecodeError(int object_number);
  /// Adds a null object and returns its number.
  int CreateNewObject();

  // ---- Open action, and scripts of the document and its pages (document_actions.cpp) ----

  /// Opens the document at a page, which becomes the selected one. Zoom is 0 to 6400 percent, -1 page or -2 width.
  int SetOpenActionDestination(int open_page, int zoom);
  /// The same with any type of destination; see NewDestination.
  int SetOpenActionDestinationFull(int open_page, int zoom, int dest_type, double left, double top, double right,
                                   double bottom);
  /// The ID of the destination at which the document opens.
  int GetOpenActionDestination();
  /// Makes the open action a command of the viewer's menu.
  int SetOpenActionMenu(std::u16string_view menu_item);
  /// Makes it a script, stored as SetJavaScriptMode says.
  int SetOpenActionJavaScript(std::u16string_view javascript);
  /// Its script.
  std::u16string GetOpenActionJavaScript();
  /// 1 when there was one.
  int RemoveOpenAction();
  /// Sets the script for "WC" (will close), "WS" and "DS" (will and did save), or "WP" and "DP" (will and did print).
  int DocJavaScriptAction(std::u16string_view action_type, std::u16string_view javascript);
  /// That script.
  std::u16string GetDocJavaScript(std::u16string_view action_type);
  /// Sets the script that runs when the page is opened ("O") or closed ("C").
  int PageJavaScriptAction(std::u16string_view action_type, std::u16string_view javascript);
  /// That script.
  std::u16string GetPageJavaScript(std::u16string_view action_type);
  /// Runs a command of the viewer's menu when the page is opened.
  int SetPageActionMenu(std::u16string_view menu_item);
  /// Adds or replaces a script that is loaded with the document; the name must not be empty.
  int AddGlobalJavaScript(std::u16string_view package_name, std::u16string_view javascript);
  /// The script of that name.
  std::u16string GetGlobalJavaScript(std::u16string_view package_name);
  /// 1 when it was there.
  int RemoveGlobalJavaScript(std::u16string_view package_name);
  /// The number of such scripts.
  int GlobalJavaScriptCount();
  /// The name of one of them.
  std::u16string GlobalJavaScriptPackageName(int index);

  // ---- Embedded files and document metadata (embedded_files.cpp) ----

  /// Attaches a file under a title that is neither empty nor in use. Error 601 in PDF/A mode 2.
  int EmbedFile(std::u16string_view title, std::u16string_view file_name, std::u16string_view mime_type);
  /// The same for an associated file. Options 1 makes it the document's ZUGFeRD invoice, with that standard's title.
  int EmbedRelatedFile(std::u16string_view title, std::u16string_view file_name, std::u16string_view mime_type,
                       std::u16string_view af_relationship, int options);
  /// Stores a file without listing it, and returns an ID for AddFileAttachment and AddLinkToEmbeddedFile.
  int AddEmbeddedFile(std::u16string_view file_name, std::u16string_view mime_type);
  /// Lists a stored file under a title.
  int AddFileAttachment(std::u16string_view title, int embedded_file_id);
  /// The number of attachments. They are sorted by title, so a new one need not be the last.
  int EmbeddedFileCount();
  /// The ID of the attachment's stored file.
  int GetEmbeddedFileID(int index);
  /// Tag 1 file name (untrusted; it may hold folders), 2 MIME type, 3 created, 4 modified, 5 title, 7 description.
  std::u16string GetEmbeddedFileStrProperty(int index, int tag);
  /// 0 when a name, title or description is unchanged, or the title is another attachment's.
  int SetEmbeddedFileStrProperty(int index, int tag, std::u16string_view new_value);
  /// Tags 5 and 6: the size that the file claims.
  int GetEmbeddedFileIntProperty(int index, int tag);
  /// The file's bytes.
  std::string GetEmbeddedFileContentToString(int index);
  /// Writes them at the stream's position; 0 when there are none.
  int GetEmbeddedFileContentToStream(int index, Stream& out_stream);
  /// Writes them to a file. An empty attachment makes an empty file, and gives 0.
  int GetEmbeddedFileContentToFile(int index, std::u16string_view file_name);
  /// Removes the attachment and its bytes.
  int RemoveEmbeddedFile(int index);
  /// Stores an XMP packet, which later changes of the information leave alone. 0 for an encrypted document.
  int SetDocumentMetadata(std::u16string_view xmp);
  /// The document's XMP packet.
  std::u16string GetDocumentMetadata();

  // ---- File-level operations (file_operations.cpp) ----

  // These leave the document list alone, and read their files piece by piece. An output replaces an existing file only
  // once it is complete, and is refused (402) when it is the input.

  /// As Encrypt, from file to file. Errors 401 to 403, 406 to 409.
  int EncryptFile(std::u16string_view input_file_name, std::u16string_view output_file_name, std::u16string_view owner,
                  std::u16string_view user, int strength, int permissions);
  /// Writes a copy without the encryption, given either password. Errors 401 to 405, 409.
  int DecryptFile(std::u16string_view input_file_name, std::u16string_view output_file_name,
                  std::u16string_view password);
  /// The ID of a list of the file's properties. Errors 401, 404, 409.
  int AnalyseFile(std::u16string_view input_file_name, std::u16string_view password);
  /// Item 0 to 43 of that list; see engine/document/direct/file_analysis.h.
  std::u16string GetAnalysisInfo(int analysis_id, int analysis_item);
  /// Frees that list.
  int DeleteAnalysis(int analysis_id);
  /// The decoded content streams of a page.
  std::string ExtractFilePageContentToString(std::u16string_view input_file_name, std::u16string_view password,
                                             int page);
  /// ExtractFilePagesEx without options.
  int ExtractFilePages(std::u16string_view input_file_name, std::u16string_view password,
                       std::u16string_view output_file_name, std::u16string_view range_list);
  /// Writes the pages of a list such as "1,3-5". Option bits: 1 PDF 1.7, 2 without the form; any gives a compact index.
  int ExtractFilePagesEx(std::u16string_view input_file_name, std::u16string_view password,
                         std::u16string_view output_file_name, std::u16string_view range_list, int options);
  /// The file's XMP packet.
  std::u16string GetFileMetadata(std::u16string_view input_file_name, std::u16string_view password);
  /// Test 1 is PDF/A-1b; options 1 stop at the first finding. The ID of a string list of findings, 0 without any.
  int CheckFileCompliance(std::u16string_view input_file_name, std::u16string_view password, int compliance_test,
                          int options);
  /// Renumbers, ending in a table (type 1) or a stream (2). 1 done, 2 no file, 3 unreadable, 4 password, 5 not written.
  int TransformFile(std::u16string_view input_file_name, std::u16string_view password,
                    std::u16string_view output_file_name, int transform_type, int options);
  /// Optimises for the web, with the results of TransformFile.
  int LinearizeFile(std::u16string_view input_file_name, std::u16string_view password,
                    std::u16string_view output_file_name, int options);

  // ---- Merging files (file_merging.cpp) ----

  /// Writes the pages, fields and bookmarks of the first file and then of the second. Errors 401 to 403, 409, 410.
  int MergeFiles(std::u16string_view first_file_name, std::u16string_view second_file_name,
                 std::u16string_view output_file_name);
  /// As MergeFiles, from and to streams.
  int MergeStreams(Stream& first_stream, Stream& second_stream, Stream& output_stream);
  /// Adds a file to a named list, which is made when missing.
  int AddToFileList(std::u16string_view list_name, std::u16string_view file_name);
  /// Removes a list.
  int ClearFileList(std::u16string_view list_name);
  /// The length of a list.
  int FileListCount(std::u16string_view list_name);
  /// The item at a position of a list.
  std::u16string FileListItem(std::u16string_view list_name, int index);
  /// As MergeFiles, for all files of a list or for none; returns their number.
  int MergeFileList(std::u16string_view list_name, std::u16string_view output_file_name);
  /// Merges those files that can be, without their bookmarks, and reports on each in the list named `list_name` +
  /// "Result".
  int MergeFileListFast(std::u16string_view list_name, std::u16string_view output_file_name);

  // ---- Digital signing (signing.cpp) ----

  // Results are those of SignResult (engine/document/signing/sign_process.h): only 1 is success. Streams stay the
  // caller's, and must last until the process has run.

  /// Signs in one call, invisibly; in place when the output name is empty. Returns a result.
  int SignFile(std::u16string_view input_file_name, std::u16string_view open_password,
               std::u16string_view signature_field_name, std::u16string_view output_file_name,
               std::u16string_view pfx_file_name, std::u16string_view pfx_password, std::u16string_view reason,
               std::u16string_view location, std::u16string_view contact_info);
  /// The ID of a new sign process; 0 when the file does not exist.
  int NewSignProcessFromFile(std::u16string_view input_file, std::u16string_view password);
  /// The same for a stream.
  int NewSignProcessFromStream(Stream& input_stream, std::u16string_view password);
  /// The same for a file's bytes.
  int NewSignProcessFromString(std::string source, std::u16string_view password);
  /// The signature field to sign, which is made when there is none of that name.
  int SetSignProcessField(int sign_process_id, std::u16string_view signature_field_name);
  /// Leaves so many bytes for a signature that the caller makes; see GetSignProcessByteRange.
  int SetSignProcessPassthrough(int sign_process_id, int signature_length);
  /// The PKCS#12 digital ID, from a file.
  int SetSignProcessPFXFromFile(int sign_process_id, std::u16string_view pfx_file_name,
                                std::u16string_view pfx_password);
  /// The same from a stream.
  int SetSignProcessPFXFromStream(int sign_process_id, Stream& input_stream, std::u16string_view pfx_password);
  /// The same from bytes.
  int SetSignProcessPFXFromString(int sign_process_id, std::string source, std::u16string_view pfx_password);
  /// The texts that the signature carries.
  int SetSignProcessInfo(int sign_process_id, std::u16string_view reason, std::u16string_view location,
                         std::u16string_view contact_info);
  /// The image that the signature shows, from a file; the options are those of AddImageFromFile.
  int SetSignProcessFieldImageFromFile(int sign_process_id, std::u16string_view image_file_name, int options);
  /// The same from a stream.
  int SetSignProcessFieldImageFromStream(int sign_process_id, Stream& input_stream, int options);
  /// The same from bytes.
  int SetSignProcessFieldImageFromString(int sign_process_id, std::string source, int options);
  /// The field's place, always in points from the bottom left corner.
  int SetSignProcessFieldBounds(int sign_process_id, double left, double top, double width, double height);
  /// 1 an embedded SHA-1 digest; 2 to 5 detached, with SHA-1, SHA-256 (the default), SHA-384 or SHA-512.
  int SetSignProcessSubFilter(int sign_process_id, int sub_filter);
  /// Accepts 1 (user) and 2 (machine). The key is held in memory only, so both come to the same.
  int SetSignProcessKeyset(int sign_process_id, int keyset_id);
  /// The page of a new field; 1 by default.
  int SetSignProcessFieldPage(int sign_process_id, int signature_page);
  /// Whether the field's widget is locked.
  int SetSignProcessFieldLocked(int sign_process_id, int lock_field_after_sign);
  /// Any SubFilter name; one that the engine does not know takes pass-through mode.
  int SetSignProcessCustomSubFilter(int sign_process_id, std::u16string_view sub_filter);
  /// A further entry of the signature dictionary; see CustomStorage in engine/document/signing/signature_dictionary.h.
  int SetSignProcessCustomDict(int sign_process_id, std::u16string_view key, std::u16string_view new_value,
                               int storage_type);
  /// The layer of the appearance that shows the image.
  int SetSignProcessImageLayer(int sign_process_id, std::u16string_view layer_name);
  /// Adds a line of Helvetica to a layer, in points from the field's bottom left corner.
  int AddSignProcessOverlayText(int sign_process_id, double x_pos, double y_pos, double text_size,
                                std::u16string_view layer_name, std::u16string_view overlay_text);
  /// Content-stream operators for a layer; they are drawn only beside an image layer or a text.
  int SetSignProcessAppearanceFromString(int sign_process_id, std::u16string_view layer_name, std::string_view source);
  /// An XMP packet for the field.
  int SetSignProcessFieldMetadata(int sign_process_id, std::u16string_view xmp);
  /// With the value 1, option 1 makes the signature certify the document, and 2 keeps the field's earlier entries.
  int SetSignProcessOptions(int sign_process_id, int option_id, int option_value);
  /// Runs the process. Always returns 0: see GetSignProcessResult.
  int EndSignProcessToFile(int sign_process_id, std::u16string_view output_file);
  /// The same into a stream.
  int EndSignProcessToStream(int sign_process_id, Stream& output_stream);
  /// Runs the process and returns the signed file.
  std::string EndSignProcessToString(int sign_process_id);
  /// The result of the latest run.
  int GetSignProcessResult(int sign_process_id);
  /// After a pass-through run: positions 1 to 4 give the low halves of the ByteRange numbers, 5 to 8 the high ones.
  int GetSignProcessByteRange(int sign_process_id, int array_position);
  /// Frees the process.
  int ReleaseSignProcess(int sign_process_id);

  // ---- Direct access: files, saving and document data (direct_files.cpp) ----

  // The "DA" methods work on a file that stays on the disk, named by a handle. Their lengths and coordinates are always
  // points from the bottom left corner.

  /// The handle of the file, opened for writing too when that is allowed. Errors 401, 404, 409, 411.
  int DAOpenFile(std::u16string_view input_file_name, std::u16string_view password);
  /// The same, for reading only.
  int DAOpenFileReadOnly(std::u16string_view input_file_name, std::u16string_view password);
  /// The same for a stream, which must last until the handle is closed.
  int DAOpenFromStream(Stream& in_stream, std::u16string_view password);
  /// Drops the changes and frees the handle.
  int DACloseFile(int file_handle);
  /// Adds the changes to the file itself and closes it. 2 when it is read-only, 3 when its header is shifted.
  int DAAppendFile(int file_handle);
  /// The number of bytes before "%PDF-".
  int DAShiftedHeader(int file_handle);
  /// Writes the whole document to another file and closes the handle. Errors 402, 403, 501.
  int DASaveAsFile(int file_handle, std::u16string_view output_file_name);
  /// The same into a stream.
  int DASaveToStream(int file_handle, Stream& out_stream);
  /// As DASaveToStream, but the handle stays open.
  int DASaveCopyToStream(int file_handle, Stream& out_stream);
  /// Any information entry; dates as GetInformation gives them.
  std::u16string DAGetInformation(int file_handle, std::u16string_view key);
  /// Sets any information entry.
  int DASetInformation(int file_handle, std::u16string_view key, std::u16string_view new_value);
  /// As SetPageMode.
  int DASetPageMode(int file_handle, int new_mode);
  /// As GetPageMode.
  int DAGetPageMode(int file_handle);
  /// As SetPageLayout.
  int DASetPageLayout(int file_handle, int new_layout);
  /// As GetPageLayout, but 0 when the file states none.
  int DAGetPageLayout(int file_handle);
  /// The highest object number.
  int DAGetObjectCount(int file_handle);
  /// As GetObjectToString.
  std::string DAGetObjectToString(int file_handle, int object_number);
  /// The number of top-level form fields.
  int DAGetFormFieldCount(int file_handle);
  /// The name of one of them.
  std::u16string DAGetFormFieldTitle(int file_handle, int field_index);
  /// Its value.
  std::u16string DAGetFormFieldValue(int file_handle, int field_index);
  /// The number of annotations of a page.
  int DAGetAnnotationCount(int file_handle, int page_ref);
  /// Takes in the data of streams that lie in external files below a folder.
  int DAEmbedFileStreams(int file_handle, std::u16string_view root_path);
  /// As RemoveUsageRights.
  int DARemoveUsageRights(int file_handle);

  // ---- Direct access: pages (direct_pages.cpp) ----

  /// The number of pages.
  int DAGetPageCount(int file_handle);
  /// The ID of a page, which the other methods take as `page_ref`.
  int DAFindPage(int file_handle, int page);
  /// Appends a blank page and returns its ID.
  int DANewPage(int file_handle);
  /// Appends blank pages and returns the new page count.
  int DANewPages(int file_handle, int page_count);
  /// Takes a page out of the document, leaving its objects in the file.
  int DAHidePage(int file_handle, int page_ref);
  /// Moves a page before the target with options 0, else after it.
  int DAMovePage(int file_handle, int page_ref, int target_page_ref, int options);
  /// The width of the MediaBox.
  double DAGetPageWidth(int file_handle, int page_ref);
  /// The height of the MediaBox.
  double DAGetPageHeight(int file_handle, int page_ref);
  /// Sets the MediaBox and the CropBox.
  int DASetPageSize(int file_handle, int page_ref, double pnt_width, double pnt_height);
  /// Box 1 MediaBox, 2 CropBox, 3 BleedBox, 4 TrimBox, 5 ArtBox.
  int DASetPageBox(int file_handle, int page_ref, int box_index, double x1, double y1, double x2, double y2);
  /// Dimension 0 left, 1 top, 2 width, 3 height, 4 right, 5 bottom, of the box or the one that stands in for it.
  double DAGetPageBox(int file_handle, int page_ref, int box_index, int dimension);
  /// Whether the page itself has the box.
  int DAHasPageBox(int file_handle, int page_ref, int box_index);
  /// The page's own or inherited rotation.
  int DAPageRotation(int file_handle, int page_ref);
  /// Sets the rotation, a multiple of 90.
  int DARotatePage(int file_handle, int page_ref, int angle, int options);
  /// The page's content streams, decoded and joined.
  std::string DAGetPageContentToString(int file_handle, int page_ref);
  /// DACapturePageEx with the MediaBox.
  int DACapturePage(int file_handle, int page_ref);
  /// Turns a page into a drawable object and hides it. Options 1 CropBox, 2 BleedBox, 3 TrimBox, 4 ArtBox.
  int DACapturePageEx(int file_handle, int page_ref, int options);
  /// Draws a captured page scaled into a box.
  int DADrawCapturedPage(int file_handle, int da_capture_id, int dest_page_ref, double pnt_left, double pnt_bottom,
                         double pnt_width, double pnt_height);
  /// The same, turned anticlockwise by so many degrees about the box's bottom left corner.
  int DADrawRotatedCapturedPage(int file_handle, int da_capture_id, int dest_page_ref, double pnt_left,
                                double pnt_bottom, double pnt_width, double pnt_height, double angle);
  /// Gives the page no rotation and boxes that start at the origin, while it looks as before.
  int DANormalizePage(int file_handle, int page_ref, int normalize_options);

  // ---- Direct access: text, images and rendering (direct_rendering.cpp) ----

  /// As SetTextExtractionWordGap. This and the next four settings hold for every file.
  int DASetTextExtractionWordGap(double new_word_gap);
  /// As SetTextExtractionOptions.
  int DASetTextExtractionOptions(int option_id, int new_value);
  /// As SetTextExtractionArea.
  int DASetTextExtractionArea(double left, double top, double width, double height);
  /// As SetTextExtractionScaling.
  int DASetTextExtractionScaling(int options, double horizontal, double vertical);
  /// As SetRenderArea.
  int DASetRenderArea(double left, double top, double width, double height);
  /// As GetPageText.
  std::u16string DAExtractPageText(int file_handle, int page_ref, int options);
  /// As ExtractPageTextBlocks; the list outlives the file.
  int DAExtractPageTextBlocks(int file_handle, int page_ref, int extract_options);
  /// DAExtractPageText on a file that is not open. Errors 401, 404, 409.
  std::u16string ExtractFilePageText(std::u16string_view input_file_name, std::u16string_view password, int page,
                                     int options);
  /// DAExtractPageTextBlocks on a file that is not open.
  int ExtractFilePageTextBlocks(std::u16string_view input_file_name, std::u16string_view password, int page,
                                int options);
  /// As GetTextBlockCount.
  int DAGetTextBlockCount(int text_block_list_id);
  /// As GetTextBlockText.
  std::u16string DAGetTextBlockText(int text_block_list_id, int index);
  /// As GetTextBlockFontName.
  std::u16string DAGetTextBlockFontName(int text_block_list_id, int index);
  /// As GetTextBlockFontSize.
  double DAGetTextBlockFontSize(int text_block_list_id, int index);
  /// As GetTextBlockBound.
  double DAGetTextBlockBound(int text_block_list_id, int index, int bound_index);
  /// As GetTextBlockColorType.
  int DAGetTextBlockColorType(int text_block_list_id, int index);
  /// As GetTextBlockColor.
  double DAGetTextBlockColor(int text_block_list_id, int index, int color_component);
  /// As GetTextBlockCharWidth.
  double DAGetTextBlockCharWidth(int text_block_list_id, int index, int char_index);
  /// As GetTextBlockAsString.
  std::u16string DAGetTextBlockAsString(int text_block_list_id, int index);
  /// Frees a list of text blocks.
  int DAReleaseTextBlocks(int text_block_list_id);
  /// The ID of a list of the images that the page shows; it dies with the file.
  int DAGetPageImageList(int file_handle, int page_ref);
  /// The length of that list.
  int DAGetImageListCount(int file_handle, int image_list_id);
  /// Property 400 the file type (1 JPEG, 2 BMP, 3 TIFF, 4 PNG), 401 and 402 the width and height in pixels.
  int DAGetImageIntProperty(int file_handle, int image_list_id, int image_index, int property_id);
  /// Properties 501 to 508: x and y of the top left, top right, bottom right and bottom left corners.
  double DAGetImageDblProperty(int file_handle, int image_list_id, int image_index, int property_id);
  /// The image as a file of its type.
  std::string DAGetImageDataToString(int file_handle, int image_list_id, int image_index);
  /// Writes that file.
  int DASaveImageDataToFile(int file_handle, int image_list_id, int image_index, std::u16string_view image_file_name);
  /// Frees a list of images.
  int DAReleaseImageList(int file_handle, int image_list_id);
  /// As RenderPageToString.
  std::string DARenderPageToString(int file_handle, int page_ref, int options, double dpi);
  /// As RenderPageToStream.
  int DARenderPageToStream(int file_handle, int page_ref, int options, double dpi, Stream& target);
  /// As RenderPageToFile: 2 when the file cannot be created.
  int DARenderPageToFile(int file_handle, int page_ref, int options, double dpi, std::u16string_view file_name);
  /// As RenderPageToDC.
  int DARenderPageToDC(int file_handle, int page_ref, double dpi, DeviceContext& dc);

  // ---- Pages (pages.cpp) ----

  /// The number of pages.
  int PageCount();
  /// The number of the selected page.
  int SelectedPage();
  /// Selects the page and its last content stream. Colours and formats return to their defaults; font and size stay.
  int SelectPage(int page_number);
  /// Appends a page of the selected page's size, selects it and returns its number.
  int NewPage();
  /// Appends up to 99,999 such pages, selects the first and returns the new page count.
  int NewPages(int page_count);
  /// Inserts up to 9,999 such pages, selects the first, which is `start_page`, and returns the new page count.
  int InsertPages(int start_page, int page_count);
  /// Appends copies of the pages, each showing its original's first content stream, and selects the first copy.
  int ClonePages(int start_page, int end_page, int repeat_count);
  /// Deletes the pages, but never the only one left; selects page 1 and returns the new page count.
  int DeletePages(int start_page, int page_count);
  /// Moves the selected page to another position; the selected page number stays.
  int MovePage(int new_position);
  /// Takes the selected page, unless it is the only one, out of the page order; its objects stay in the file.
  int HidePage();
  /// Replaces the selected document by a new one that holds only these pages. Error 412.
  int ExtractPages(int start_page, int page_count);
  /// Adds and selects a new document that holds the pages of a list such as "1,3-5". Error 412.
  int ExtractPageRanges(std::u16string_view range_list);
  /// Appends the listed pages of another open document, in ascending order and each once. Error 412.
  int CopyPageRanges(int document_id, std::u16string_view range_list);
  /// The same; with options 1 the order and the repeats of the list are kept.
  int CopyPageRangesEx(int document_id, std::u16string_view range_list, int options);
  /// Appends the pages and form fields of another open document, and removes that document.
  int MergeDocument(int document_id);
  /// Rebuilds the page tree with at most ten kids to a node; `options` must be 0.
  int BalancePageTree(int options);

  // ---- Page sizes, boxes and attributes (page_attributes.cpp) ----

  /// The width of the MediaBox, whatever the page's rotation.
  double PageWidth();
  /// Its height.
  double PageHeight();
  /// Makes the MediaBox and the CropBox that size, with their corner at 0, 0.
  int SetPageDimensions(double new_page_width, double new_page_height);
  /// The same by a paper's name, such as "A4" or "Letter Landscape".
  int SetPageSize(std::u16string_view paper_name);
  /// The page's UserUnit; 1 when it has none.
  double GetPageUserUnit();
  /// From 1 to below 75,000.
  int SetPageUserUnit(double user_unit);
  /// SetPageBox for the CropBox.
  int SetCropBox(double left, double top, double width, double height);
  /// Box 1 Media, 2 Crop, 3 Bleed, 4 Trim, 5 Art; dimension 0 left, 1 top, 2 width, 3 height, 4 right, 5 bottom.
  double GetPageBox(int box_type, int dimension);
  /// Sets a box, numbered as for GetPageBox, on this page only.
  int SetPageBox(int box_type, double left, double top, double width, double height);
  /// Removes the page's own box of type 2 to 5.
  int RemovePageBox(int box_type);
  /// 1 when the page has the box itself, 2 when it inherits it.
  int HasPageBox(int box_type);
  /// The page's Rotate value as the file has it.
  int PageRotation();
  /// Replaces that value by a multiple of 90.
  int RotatePage(int page_rotation);
  /// MediaBox, CropBox and rotation of each page, in points: options 1 as nine binary doubles, 2 as a line of text.
  std::string GetPageMetricsToString(int start_page, int end_page, int options);
  /// Stores an XMP packet with the page, unless the document is encrypted.
  int SetPageMetadata(std::u16string_view xmp);
  /// Detaches the page from the structure tree.
  int RemoveStructParents(int options);
  /// The page's tab order: "R" by rows, "C" by columns, "S" by structure, or empty.
  std::u16string GetTabOrderMode();
  /// Sets that order.
  int SetTabOrderMode(std::u16string_view mode);
  /// Whether the page, or any page for 0, has font resources.
  int PageHasFontResources(int page_number);
  /// Whether any page has font resources.
  int HasFontResources();
  /// The resource categories that the pages use, each followed by CR LF.
  std::u16string GetDocumentResourceList();
  /// One line of comma-separated fields for each colour space in the page's resources and XObjects.
  std::u16string GetPageColorSpaces(int options);
  /// The number of the page's viewports.
  int GetPageViewPortCount();
  /// The ID of one of them.
  int GetPageViewPortID(int index);
  /// The viewport's name.
  std::u16string GetViewPortName(int view_port_id);
  /// A dimension of its box, numbered as for GetPageBox, in points.
  double GetViewPortBBox(int view_port_id, int dimension);
  /// Makes the selected image the page's thumbnail.
  int SetPageThumbnail();

  // ---- Page labels (page_labels.cpp) ----

  /// Starts a range, numbered from `offset`. Style 0 prefix only, 1 digits, 2 and 3 roman, 4 and 5 letters (upper,
  /// lower).
  int AddPageLabels(int start, int style, int offset, std::u16string_view prefix);
  /// The page's label, or its number in a document without labels.
  std::u16string GetPageLabel(int page);
  /// Removes all ranges.
  int ClearPageLabels();

  // ---- Content streams and page content (content_streams.cpp) ----

  /// The number of the page's content streams, with the one that the engine adds to draw into.
  int ContentStreamCount();
  /// Selects the stream that drawing goes into, and resets colours and formats.
  int SelectContentStream(int new_index);
  /// Appends an empty stream, selects it and returns its number.
  int NewContentStream();
  /// Moves a stream, and selects the page again.
  int MoveContentStream(int from_position, int to_position);
  /// Deletes the selected stream, unless it is the only one.
  int DeleteContentStream();
  /// Joins the page's streams into one, inside "q" and "Q", and selects the page again.
  int CombineContentStreams();
  /// Whether drawing can go into the selected stream.
  int EditableContentStream();
  /// Whether the selected stream is one that the engine made.
  int ContentStreamSafe();
  /// With 1, drawing continues a page's last stream whoever wrote it; with 0 (the default) only the engine's own.
  int UseUnsafeContentStreams(int safety_level);
  /// Gives each page its own copy of the streams that it shares; 0 when there are none or the document is encrypted.
  int RemoveSharedContentStreams();
  /// The decoded data of the selected stream.
  std::string GetContentStreamToString();
  /// Replaces them.
  int SetContentStreamFromString(std::string_view source);
  /// Puts the selected stream between "q" and "Q".
  int EncapsulateContentStream();
  /// The same, and closes every state that the stream leaves open.
  int BalanceContentStream();
  /// The decoded data of all the page's streams, with a blank between each two, as far as its first `most` bytes: a
  /// few kilobytes may decode to gigabytes.
  std::string GetPageContentToString(size_t most = SIZE_MAX);
  /// The same, and where each stream after the first starts in it, which ReadContentOperators takes.
  std::string GetPageContentToString(std::vector<size_t>& stream_starts);
  /// Replaces all the page's streams by one.
  int SetPageContentFromString(std::string_view source);
  /// Replaces all the page's content by `source`, as an edit of it: the first stream keeps its dictionary and takes
  /// the whole, compressed when the content was, unless another page shares it; no layer is marked as the engine's.
  int ReplacePageContent(std::string_view source);
  /// Replaces the data of the form XObject `object_number` by `source`, as an edit of it: its dictionary is kept, and
  /// the data are compressed when they were. 0 when that object is no stream.
  int ReplaceFormContent(int object_number, std::string_view source);
  /// Replaces a text wherever it stands in the page's content, which becomes one stream, and returns how often.
  int ReplaceTag(std::u16string_view tag, std::u16string_view new_value);
  /// Scales and shifts all the page's content; the offsets are in points.
  int AddPageMatrix(double x_scale, double y_scale, double x_offset, double y_offset);
  /// Leaves two streams, the graphics and then the text. Options 900 also simplifies the graphics' colours and states.
  int SplitPageText(int options);
  /// Compresses the content streams of every page, and selects the page again.
  int CompressContent();
  /// Compresses those of the selected page, and selects it again.
  int CompressPage();

  // ---- Page normalisation and captured pages (captured_pages.cpp) ----

  /// Leaves the page unrotated, with boxes that start at 0,0, and looking the same. Options 1 and 3 also balance q and
  /// Q.
  int NormalizePage(int normalize_options);
  /// CapturePageEx with the MediaBox.
  int CapturePage(int page);
  /// Takes a page, unless it is the only one, out of the document to be drawn. Box 1 crop, 2 bleed, 3 trim, 4 art.
  int CapturePageEx(int page, int options);
  /// Draws a captured page of the selected document into a box.
  int DrawCapturedPage(int capture_id, double left, double top, double width, double height);
  /// The box is turned anticlockwise about its bottom left corner.
  int DrawRotatedCapturedPage(int capture_id, double left, double bottom, double width, double height, double angle);
  /// Maps it onto the unit square that the matrix, in points, places.
  int DrawCapturedPageMatrix(int capture_id, double m11, double m12, double m21, double m22, double mdx, double mdy);
  /// Makes the page a transparency group that blends in 1 RGB or 2 CMYK.
  int SetPageTransparencyGroup(int cs, int isolate, int knockout);
  /// The same for a captured page.
  int SetCapturedPageTransparencyGroup(int capture_id, int cs, int isolate, int knockout);

  // ---- Measure and geospatial dictionaries (measures.cpp) ----

  /// Adds a dictionary, given in PDF syntax, to the page's LGIDict entry.
  int AddLGIDictToPage(std::u16string_view dict_content);
  /// The number of those dictionaries.
  int GetPageLGIDictCount();
  /// One of them in PDF syntax.
  std::u16string GetPageLGIDictContent(int dict_index);
  /// Removes one of them.
  int DeletePageLGIDict(int dict_index);
  /// The ID of the selected image's measure dictionary.
  int GetImageMeasureDict();
  /// The ID of its point data.
  int GetImagePtDataDict();
  /// The ID of a viewport's measure dictionary.
  int GetViewPortMeasureDict(int view_port_id);
  /// The ID of its point data.
  int GetViewPortPtDataDict(int view_port_id);
  /// 1 rectilinear, 2 geospatial.
  int GetMeasureDictCoordinateSystem(int measure_dict_id);
  /// Anything but 1 is geospatial.
  int SetMeasureDictCoordinateSystem(int measure_dict_id, int coordinate_system_id);
  /// The count of the numbers that outline the region.
  int GetMeasureDictBoundsCount(int measure_dict_id);
  /// Cuts them or adds zeros.
  int SetMeasureDictBoundsCount(int measure_dict_id, int new_count);
  /// One of them.
  double GetMeasureDictBoundsItem(int measure_dict_id, int item_index);
  /// Sets one that exists.
  int SetMeasureDictBoundsItem(int measure_dict_id, int item_index, double new_value);
  /// The count of the numbers that give points of the world.
  int GetMeasureDictGPTSCount(int measure_dict_id);
  /// Cuts them or adds zeros.
  int SetMeasureDictGPTSCount(int measure_dict_id, int new_count);
  /// One of them.
  double GetMeasureDictGPTSItem(int measure_dict_id, int item_index);
  /// Sets one that exists.
  int SetMeasureDictGPTSItem(int measure_dict_id, int item_index, double new_value);
  /// The count of the numbers that give those points in the unit square.
  int GetMeasureDictLPTSCount(int measure_dict_id);
  /// Cuts them or adds zeros.
  int SetMeasureDictLPTSCount(int measure_dict_id, int new_count);
  /// One of them.
  double GetMeasureDictLPTSItem(int measure_dict_id, int item_index);
  /// Sets one that exists.
  int SetMeasureDictLPTSItem(int measure_dict_id, int item_index, double new_value);
  /// The preferred unit of 1 lengths, 2 areas or 3 angles, coded as for SetMeasureDictPDU.
  int GetMeasureDictPDU(int measure_dict_id, int unit_index);
  /// From 1: M, KM, FT, USFT, MI, NM; SQM, HA, SQKM, SQFT, A, SQMI; DEG, GRD.
  int SetMeasureDictPDU(int measure_dict_id, int linear_unit, int area_unit, int angular_unit);
  /// The ID of the geographic coordinate system, which is made when missing.
  int GetMeasureDictGCSDict(int measure_dict_id);
  /// The same for the display coordinate system.
  int GetMeasureDictDCSDict(int measure_dict_id);
  /// 1 geographic, 2 projected.
  int GetCSDictType(int cs_dict_id);
  /// Other values leave the type as it is.
  int SetCSDictType(int cs_dict_id, int new_dict_type);
  /// The coordinate system's EPSG code.
  int GetCSDictEPSG(int cs_dict_id);
  /// Sets it.
  int SetCSDictEPSG(int cs_dict_id, int new_epsg);
  /// The coordinate system as well-known text.
  std::u16string GetCSDictWKT(int cs_dict_id);
  /// Sets it.
  int SetCSDictWKT(int cs_dict_id, std::u16string_view new_wkt);

  // ---- Rendering (render_settings.cpp, rendering.cpp) ----
  //
  // The calls that render, print or draw directly clear the last error; when the chosen renderer's library cannot be
  // found or loaded they fail with error 701, and LastRenderError says which library.

  /// 1 built in, 2 cairo, 3 the external renderer, 4 the outside page renderer; gives the ID. Another ID selects 1 and
  /// gives 0.
  int SelectRenderer(int renderer_id);
  /// The renderer as SelectRenderer numbers it.
  int SelectedRenderer();
  /// The external renderer's library; it is kept only when it loads.
  int SetKemRFileName(std::u16string_view file_name);
  /// The same for cairo.
  int SetCairoFileName(std::u16string_view file_name);
  /// The same for the outside page renderer.
  int SetPDFiumFileName(std::u16string_view file_name);
  /// The GDI+ library; it is kept only when the file exists.
  int SetGDIPlusFileName(std::u16string_view dll_file_name);
  /// Sets option 0 to 12 of the GDI+ model; 0 for a value out of range.
  int SetGDIPlusOptions(int option_id, int new_value);
  /// 1 fields, 2 annotations, 3 only fields, 4 gamma, 5 no ICC, 6 to 8 progress window, message and data, 9, 10 for
  /// GDI+.
  int SetRenderOptions(int option_id, int new_value);
  /// Receives the progress of rendering and printing while render option 6 names a window.
  void SetMessageHandler(std::function<void(int window, int message, int data, int value)> handler);
  /// Held within 1 to 100.
  int SetJPEGQuality(int quality);
  /// A factor for every resolution given to the calls that render.
  int SetRenderScale(double new_scale);
  /// That factor.
  double GetRenderScale();
  /// Renders only this part of the selected document's pages. A width or height of 0 clears it, and gives 2.
  int SetRenderArea(double left, double top, double width, double height);
  /// The box that is rendered: 1 MediaBox, 2 CropBox, 3 BleedBox, 4 TrimBox, 5 ArtBox.
  int SetRenderCropType(int new_crop_type);
  /// Where RenderPageToDC puts the page, in pixels.
  int SetRenderDCOffset(int new_offset_x, int new_offset_y);
  /// Whether RenderPageToDC paints the page white first; the external renderer always does.
  int SetRenderDCErasePage(int new_erase_page);
  /// The colour that is transparent in the PNG files of RenderDocumentToFile.
  int SetPNGTransparencyColor(int red_byte, int green_byte, int blue_byte);
  /// Keeps decoded images between calls of RenderPageToDC for the selected document, until it changes.
  int CreateRenderer();
  /// Frees them.
  int DestroyRenderer();
  /// The drawings of the selected document's pages share the tokens of long contents with other engines that
  /// loaded the same bytes and were given the same `readings` and `owner`, while the document stays as loaded.
  int ShareContentReadings(const SharedContentReadings& readings, uint64_t owner);
  /// A page number out of range gives the nearest page. A damaged page is drawn in part, and still gives 1.
  int RenderPageToDC(double dpi, int page, DeviceContext& dc);
  /// Options: 0 BMP, 1 JPEG, 2 WMF, 3 EMF, 4 EPS, 5 PNG, 6 GIF, 7 TIFF, 8 EMF+, 9 HTML5, 10 Group 4 TIFF.
  int RenderPageToStream(double dpi, int page, int options, Stream& target);
  /// The bytes that RenderPageToStream would write.
  std::string RenderPageToString(double dpi, int page, int options);
  /// Gives 2 when the file cannot be created.
  int RenderPageToFile(double dpi, int page, int options, std::u16string_view file_name);
  /// A file for each page, with its number in place of "%p" or else before the extension.
  int RenderDocumentToFile(double dpi, int start_page, int end_page, int options, std::u16string_view file_name);
  /// Image options: 0 colour, 1 black and white. The output options must be 0.
  int RenderAsMultipageTIFFToFile(double dpi, std::u16string_view page_ranges, int image_options, int output_options,
                                  std::u16string_view file_name);
  /// The same into an empty stream.
  int RenderAsMultipageTIFFToStream(double dpi, std::u16string_view page_ranges, int image_options, int output_options,
                                    Stream& target);
  /// What went wrong in the last rendering; empty when nothing did.
  std::u16string LastRenderError();

  // ---- Printing (printing.cpp) ----
  //
  // A printer's name is that of an installed or a custom printer, in any letter case. A job that fails prints nothing,
  // and leaves its reason in LastRenderError.

  /// The options of the calls that print. Scaling: 0 none, 1 fit to the paper, 2 shrink large pages. Any
  /// `auto_rotate_center` but 0 centres pages and turns them to suit the paper: anticlockwise for -1.
  int PrintOptions(int page_scaling, int auto_rotate_center, std::u16string_view title);
  /// Above 0, keeps large pictures from being sent as JPEG files. Gives the mode in force.
  int PrintMode(int mode);
  /// The range is cut to the pages that exist.
  int PrintDocument(std::u16string_view printer_name, int start_page, int end_page, int options);
  /// Takes ranges such as "1,5-3", "All", or "Odd" or "Even" with or without ranges.
  int PrintPages(std::u16string_view printer_name, std::u16string_view page_ranges, int options);
  /// Writes the PDF file that the printer would have been sent.
  int PrintDocumentToFile(std::u16string_view printer_name, int start_page, int end_page, int options,
                          std::u16string_view file_name);
  /// The same for ranges.
  int PrintPagesToFile(std::u16string_view printer_name, std::u16string_view page_ranges, int options,
                       std::u16string_view file_name);
  /// As PrintDocument, with the printer and the settings of a printer object.
  int PrintDocumentToPrinterObject(TPrinter& printer, int start_page, int end_page, int options);
  /// The same for ranges.
  int PrintPagesToPrinterObject(TPrinter& printer, std::u16string_view page_ranges, int options);
  /// Prints pages as RenderPageToDC draws them, each as large as fits. The options have no effect.
  int PDFiumPrintDocument(std::u16string_view printer_name, int starting_page, int ending_page, int options);
  /// A BMP file of the sheet, whose longer side has `max_dimension` pixels. The preview options have no effect.
  std::string GetPrintPreviewBitmapToString(std::u16string_view printer_name, int preview_page, int print_options,
                                            int max_dimension, int preview_options);
  /// The name of a new custom printer: an installed one, with settings of its own. From an empty name, one that needs
  /// no installed printer and prints only into files, on A4 unless its settings give another paper.
  std::u16string NewCustomPrinter(std::u16string_view original_printer_name);
  /// Settings: 1 paper (1 Letter, 8 A3, 9 A4, ...), 2 and 3 its length and width in tenths of a millimetre, 4 copies,
  /// 5 quality (1 high to 4, or dots per inch), 6 colour (1 no, 2 yes), 7 duplex (1 none, 2 long edge, 3 short edge),
  /// 8 collate, 9 bin, 10 media type, 11 orientation (1 portrait, 2 landscape).
  int SetupCustomPrinter(std::u16string_view custom_printer_name, int setting, int new_value);
  /// Uses a printer object of this engine's own from now on, rather than the application's. The options must be 0.
  int NewInternalPrinterObject(int options);
  /// The installed printers as first seen, each in double quotes, with commas between.
  std::u16string GetPrinterNames();
  /// The same as they are now.
  std::u16string GetLatestPrinterNames();
  /// Empty when there is no default printer.
  std::u16string GetDefaultPrinterName();
  /// A line for each bin: its number, a comma, and its name in double quotes.
  std::u16string GetPrinterBins(std::u16string_view printer_name);
  /// The same for media types.
  std::u16string GetPrinterMediaTypes(std::u16string_view printer_name);
  /// The printer's settings, as a DEVMODE record.
  std::string GetPrinterDevModeToString(std::u16string_view printer_name);
  /// Such a record, for custom printers to start from.
  int SetPrinterDevModeFromString(std::string_view source);
  /// 101 follows the jobs to come and 100 stops that; 103 also starts them paused and 104 stops that; 102 and 105 ask.
  /// From 200 on, queries and controls the last job followed: see platform/printing/job_status.h.
  int RequestPrinterStatus(int status_command);

  // ---- Text extraction (text_extraction.cpp, string_lists.cpp) ----

  /// How far apart runs of text may be and still be joined; at 0.7, one font size.
  int SetTextExtractionWordGap(double new_word_gap);
  /// Whether what one text operator shows stays together as a block.
  int SetTextExtractionCommands(bool state);
  /// Sets to 0 or 1: ignore differences of 1 font, 2 colour, 3 matrix; 4 CMYK colours; 5 sort; ignore 6 descenders,
  /// 7 overlaps, 8 only duplicates; 9 split at two blanks; 10 cut to the area; 11 join only the latest block;
  /// 12 ignore rotated text; 13 trim blanks; 14 keep control characters; 15 drop lines of underscores.
  int SetTextExtractionOptions(int option_id, int new_value);
  /// Limits extraction to an area; a width or height of 0 lifts the limit and gives 2.
  int SetTextExtractionArea(double left, double top, double width, double height);
  /// The points to a column and to a row of GetPageText 7, each at least 1; `options` must be 0.
  int SetTextExtractionScaling(int options, double horizontal, double vertical);
  /// 0 and 1 running text; CSV of 2 operators, 3 blocks, 4 words, 5 and 6 the same with widths; 7 laid-out lines;
  /// 8 a line for each block; 10 what the library of SetPDFiumFileName finds.
  std::u16string GetPageText(int extract_options);
  /// The ID of a new list of the page's blocks (3) or words (4).
  int ExtractPageTextBlocks(int extract_options);
  /// The lists that ExtractPageTextBlocks and GetPageImageList give, the same, from one reading of the page where that
  /// gives both.
  PageTextAndImageLists ExtractPageTextAndImageLists(int extract_options);
  /// The same for the page that `listing` lists, which keeps what the reading found in the page's content. After an
  /// edit, with `previous` the listing before it (which `listing` was listed from, and which kept a reading), the
  /// reading goes through only the part of the content that the listing went through again, and takes what follows
  /// over from the reading before, numbered as a reading of the whole page numbers it; whenever it cannot, it reads
  /// the whole page.
  PageTextAndImageLists ExtractPageTextAndImageLists(int extract_options, PageObjectListing& listing,
                                                     const PageObjectListing* previous);
  /// The length of that list. For a block that it does not have, the getters below give -1 or an empty text.
  int GetTextBlockCount(int text_block_list_id);
  /// A block's text.
  std::u16string GetTextBlockText(int text_block_list_id, int index);
  /// The name of its font.
  std::u16string GetTextBlockFontName(int text_block_list_id, int index);
  /// The object number of its font, as GetFontObjectNumber gives it.
  int GetTextBlockObjNumber(int text_block_list_id, int index);
  /// Its font size on the page, in points.
  double GetTextBlockFontSize(int text_block_list_id, int index);
  /// The number of components of its colour: 3 or 4.
  int GetTextBlockColorType(int text_block_list_id, int index);
  /// One of them, from 0 to 1.
  double GetTextBlockColor(int text_block_list_id, int index, int color_component);
  /// 1 to 8: x and y of its bottom left, bottom right, top right and top left corners, on the unrotated page.
  double GetTextBlockBound(int text_block_list_id, int index, int bound_index);
  /// How far its glyphs reach below its bottom edge, when the extraction ignores descenders; 0 otherwise.
  double GetTextBlockDescent(int text_block_list_id, int index);
  /// 1 when it is a line drawn glyph by glyph from the right, which its first glyph places at its right end and whose
  /// text comes in reading order as drawn; 0 otherwise.
  int GetTextBlockDrawnLeftward(int text_block_list_id, int index);
  /// The number of the show that drew its first glyph, which the page's listing (GetPageObjectListing) gives the text
  /// run of that show (`ListedText::show_number`); -1 for text that the page's content and its forms do not show.
  int GetTextBlockShow(int text_block_list_id, int index);
  /// The numbers of the shows that drew its first glyph and its last, as GetTextBlockShow numbers them, whether or not
  /// other blocks hold glyphs of those shows too: a show whose glyphs stand far apart may draw several blocks.
  int GetTextBlockFirstGlyphShow(int text_block_list_id, int index);
  int GetTextBlockLastShow(int text_block_list_id, int index);
  /// The width of one of its characters.
  double GetTextBlockCharWidth(int text_block_list_id, int index, int char_index);
  /// The place of each character of its text, in the order of GetTextBlockText; empty for a block it does not have.
  /// A mark that reading order adds has no width.
  std::vector<PDFTextCharBox> GetTextBlockCharBoxes(int text_block_list_id, int index);
  /// All of it, in lines such as "FNT:Helvetica".
  std::u16string GetTextBlockAsString(int text_block_list_id, int index);
  /// Frees a list of the selected document.
  int ReleaseTextBlocks(int text_block_list_id);
  /// The length of a string list that another method has made.
  int GetStringListCount(int string_list_id);
  /// One of its strings.
  std::u16string GetStringListItem(int string_list_id, int item_index);
  /// Frees it.
  int ReleaseStringList(int string_list_id);

  // ---- Optional content (optional_content.cpp) ----

  /// Adds a group that shows and prints, and returns its ID.
  int NewOptionalContentGroup(std::u16string_view group_name);
  /// The number of groups.
  int OptionalContentGroupCount();
  /// The ID of one of them.
  int GetOptionalContentGroupID(int index);
  /// The group's name.
  std::u16string GetOptionalContentGroupName(int group_id);
  /// Renames it.
  int SetOptionalContentGroupName(int group_id, std::u16string_view new_group_name);
  /// Whether it shows on screen.
  int GetOptionalContentGroupVisible(int group_id);
  /// 1 shows it, anything else hides it.
  int SetOptionalContentGroupVisible(int group_id, int visible);
  /// Whether it is printed.
  int GetOptionalContentGroupPrintable(int group_id);
  /// 1 prints it, 2 leaves that to the viewer, anything else keeps it off paper.
  int SetOptionalContentGroupPrintable(int group_id, int printable);
  /// Removes the group; its content stays, and always shows.
  int DeleteOptionalContentGroup(int group_id);
  /// The number of configurations, of which the first is the default one. Their numbers are their IDs.
  int GetOptionalContentConfigCount();
  /// The group's state there: 1 on, 2 off, 3 unchanged.
  int GetOptionalContentConfigState(int config_id, int group_id);
  /// State 3 needs a configuration whose base state it is.
  int SetOptionalContentConfigState(int config_id, int group_id, int new_state);
  /// Whether users may not switch the group.
  int GetOptionalContentConfigLocked(int config_id, int group_id);
  /// Takes 0 or 1.
  int SetOptionalContentConfigLocked(int config_id, int group_id, int new_locked);
  /// The number of items in the tree that viewers show, taken depth first.
  int GetOptionalContentConfigOrderCount(int config_id);
  /// 1 a group, 2 a label, else 0.
  int GetOptionalContentConfigOrderItemType(int config_id, int item_index);
  /// The group's name or the label's text.
  std::u16string GetOptionalContentConfigOrderItemLabel(int config_id, int item_index);
  /// The ID of the item's group.
  int GetOptionalContentConfigOrderItemID(int config_id, int item_index);
  /// The item's depth, from 1.
  int GetOptionalContentConfigOrderItemLevel(int config_id, int item_index);
  /// Puts what the selected content stream holds so far into a group.
  int SetContentStreamOptional(int group_id);
  /// Puts the selected image into a group.
  int SetImageOptional(int group_id);
  /// Puts a captured page into a group.
  int SetCapturedPageOptional(int capture_id, int group_id);
  /// Puts an annotation into a group.
  int SetAnnotOptional(int index, int group_id);

  // ---- Outlines (outlines.cpp) ----

  /// The number of bookmarks at all levels.
  int OutlineCount();
  /// The ID of one of them; each comes before its children. A bookmark keeps its ID when it is moved.
  int GetOutlineID(int index);
  /// The first bookmark of the top level.
  int GetFirstOutline();
  /// The first child.
  int GetFirstChildOutline(int outline_id);
  /// The next sibling.
  int GetNextOutline(int outline_id);
  /// The previous sibling.
  int GetPrevOutline(int outline_id);
  /// 0 at the top level.
  int GetParentOutline(int outline_id);
  /// Whether both IDs name one bookmark.
  int CompareOutlines(int first_outline_id, int second_outline_id);
  /// The number of its object in the file.
  int GetOutlineObjectNumber(int outline_id);
  /// Appends a bookmark to a parent, or to the top level for 0, and returns its ID. The page may be added later.
  int NewOutline(int parent, std::u16string_view title, int dest_page, double dest_position);
  /// The same without a destination.
  int NewStaticOutline(int parent, std::u16string_view title);
  /// Removes the bookmark with its descendants.
  int RemoveOutline(int outline_id);
  /// Moves it with its descendants; 0 when the sibling is one of them, or the bookmark itself.
  int MoveOutlineAfter(int outline_id, int sibling_id);
  /// Likewise.
  int MoveOutlineBefore(int outline_id, int sibling_id);
  /// Shows its children.
  int OpenOutline(int outline_id);
  /// Hides them.
  int CloseOutline(int outline_id);
  /// The bookmark's title.
  std::u16string OutlineTitle(int outline_id);
  /// Sets it.
  int SetOutlineTitle(int outline_id, std::u16string_view new_title);
  /// Component 0 red, 1 green or 2 blue, from 0 to 1.
  double GetOutlineColor(int outline_id, int color_component);
  /// Sets the colour.
  int SetOutlineColor(int outline_id, double red, double green, double blue);
  /// 1 italic plus 2 bold.
  int GetOutlineStyle(int outline_id);
  /// Each is on for 1 only.
  int SetOutlineStyle(int outline_id, int set_italic, int set_bold);
  /// The page that its destination or action leads to, which may be a page of another file.
  int GetOutlinePage(int outline_id);
  /// The ID of its destination.
  int GetOutlineDest(int outline_id);
  /// The ID of its action.
  int GetOutlineActionID(int outline_id);
  /// Leads to a height on a page that exists, in place of any action.
  int SetOutlineDestination(int outline_id, int dest_page, double dest_position);
  /// The same with a zoom of 0 to 6400 percent, or -1 for the whole page, or -2 for its width.
  int SetOutlineDestinationZoom(int outline_id, int dest_page, double dest_position, int zoom);
  /// The same with any type of destination; see NewDestination.
  int SetOutlineDestinationFull(int outline_id, int dest_page, int zoom, int dest_type, double left, double top,
                                double right, double bottom);
  /// Leads to a named destination.
  int SetOutlineNamedDestination(int outline_id, std::u16string_view dest_name);
  /// Leads to a page of another file; the positions are in points.
  int SetOutlineRemoteDestination(int outline_id, std::u16string_view file_name, int open_page, int zoom, int dest_type,
                                  double pnt_left, double pnt_top, double pnt_right, double pnt_bottom, int new_window);
  /// The script of its action.
  std::u16string GetOutlineJavaScript(int outline_id);
  /// Makes it run a script.
  int SetOutlineJavaScript(int outline_id, std::u16string_view javascript);
  /// The web address that it opens.
  std::u16string GetOutlineWebLink(int outline_id);
  /// Makes it open a web address.
  int SetOutlineWebLink(int outline_id, std::u16string_view link);
  /// The file that it launches or leads into.
  std::u16string GetOutlineOpenFile(int outline_id);
  /// Makes it launch a file.
  int SetOutlineOpenFile(int outline_id, std::u16string_view file_name);
  /// Gives it its own copy of an action that other bookmarks may share.
  int CloneOutlineAction(int outline_id);

  // ---- Destinations, actions and links (destinations.cpp, links.cpp) ----

  /// Returns its ID. Type 1 XYZ, 2 Fit, 3 FitH, 4 FitV, 5 FitR, 6 FitB, 7 FitBH, 8 FitBV; zoom in percent.
  int NewDestination(int dest_page, int zoom, int dest_type, double left, double top, double right, double bottom);
  /// Gives a destination a name. 0 also when it replaced another of that name.
  int NewNamedDestination(std::u16string_view dest_name, int dest_id);
  /// The ID of the destination with that name.
  int GetNamedDestination(std::u16string_view dest_name);
  /// The name by which a bookmark, link or action gives its destination; empty for an explicit one.
  std::u16string GetDestName(int dest_id);
  /// The destination's page, which may be a page of another file.
  int GetDestPage(int dest_id);
  /// Its type, as for NewDestination.
  int GetDestType(int dest_id);
  /// Key 1 left, 2 top, 3 bottom, 4 right, 5 zoom. The origin is that of the selected page, not of the destination's.
  double GetDestValue(int dest_id, int value_key);
  /// 0 unless the destination has that value as a number.
  int SetDestValue(int dest_id, int value_key, double new_value);
  /// Replaces all but the page; the positions are in points.
  int SetDestProperties(int dest_id, int zoom, int dest_type, double left, double top, double right, double bottom);
  /// Such as "GoTo", "URI" or "JavaScript".
  std::u16string GetActionType(int action_id);
  /// The ID of the action's destination.
  int GetActionDest(int action_id);
  /// Its file or web address.
  std::u16string GetActionURL(int action_id);
  /// Sets that.
  int SetActionURL(int action_id, std::u16string_view new_url);
  /// Leads to a height on a page that exists. For every link, option 1 draws a border.
  int AddLinkToPage(double left, double top, double width, double height, int page, double position, int options);
  /// Leads to a destination.
  int AddLinkToDestination(double left, double top, double width, double height, int dest_id, int options);
  /// Opens a web address.
  int AddLinkToWeb(double left, double top, double width, double height, std::u16string_view link, int options);
  /// Runs a script.
  int AddLinkToJavaScript(double left, double top, double width, double height, std::u16string_view javascript,
                          int options);
  /// Leads to a height on a page of another PDF file.
  int AddLinkToFile(double left, double top, double width, double height, std::u16string_view file_name, int page,
                    double position, int new_window, int options);
  /// The same, with the name made relative to the file that the document was loaded from.
  int AddRelativeLinkToFile(double left, double top, double width, double height, std::u16string_view file_name,
                            int page, double position, int new_window, int options);
  /// Leads to a named destination of another PDF file; `position` is not used.
  int AddLinkToFileDest(double left, double top, double width, double height, std::u16string_view file_name,
                        std::u16string_view named_dest, double position, int new_window, int options);
  /// The same with a relative name.
  int AddRelativeLinkToFileDest(double left, double top, double width, double height, std::u16string_view file_name,
                                std::u16string_view named_dest, double position, int new_window, int options);
  /// Leads to any type of destination, given in points, in another PDF file.
  int AddLinkToFileEx(double left, double top, double width, double height, std::u16string_view file_name,
                      int dest_page, int new_window, int options, int zoom, int dest_type, double dest_left,
                      double dest_top, double dest_right, double dest_bottom);
  /// The same with a relative name.
  int AddRelativeLinkToFileEx(double left, double top, double width, double height, std::u16string_view file_name,
                              int dest_page, int new_window, int options, int zoom, int dest_type, double dest_left,
                              double dest_top, double dest_right, double dest_bottom);
  /// Launches a file; option 2 asks for a new window.
  int AddLinkToLocalFile(double left, double top, double width, double height, std::u16string_view file_name,
                         int options);
  /// The same with a relative name.
  int AddRelativeLinkToLocalFile(double left, double top, double width, double height, std::u16string_view file_name,
                                 int options);
  /// Shows a stored file as icon 0 pin, 1 disk, 2 the viewer's, 3 graph, 4 clip, 5 tag or 6 blank; transparency in
  /// percent.
  int AddLinkToEmbeddedFile(double left, double top, double width, double height, int embedded_file_id,
                            std::u16string_view title, std::u16string_view contents, int icon_type, int transparency);

  // ---- Graphics state and PostScript XObjects (graphics_state.cpp) ----

  /// Writes "q".
  int SaveState();
  /// Writes "Q". The colours and formats set through this class stay as they are.
  int LoadState();
  /// From 0 (opaque) to 100 percent, for what is drawn next.
  int SetTransparency(int transparency);
  /// From 0 Normal to 15 Luminosity, in the order of the PDF standard.
  int SetBlendMode(int blend_mode);
  /// Each argument is 0 or 1.
  int SetOverprint(int stroking_overprint, int other_overprint, int overprint_mode);
  /// Holds drawing back from the page until EndPageUpdate, or until a page or content stream is selected.
  int BeginPageUpdate();
  /// Writes what was held back.
  int EndPageUpdate();
  /// Stores PostScript code that only printers run, and returns its ID.
  int NewPostScriptXObject(std::u16string_view ps);
  /// Places that code in the page's content.
  int DrawPostScriptXObject(int ps_ref);

  // ---- Fonts (fonts.cpp, fonts_adding.cpp) ----

  /// The number of fonts that have been added or found; see FindFonts.
  int FontCount();
  /// The ID of the font at a position of that list.
  int GetFontID(int index);
  /// The ID of the selected font.
  int SelectedFont();
  /// Selects a font at size 12 and, outside update mode, enters it in the page's resources.
  int SelectFont(int font_id);
  /// The selected font's name.
  std::u16string FontName();
  /// Its family name.
  std::u16string FontFamily();
  /// The name by which content refers to it.
  std::u16string FontReference();
  /// 1 unknown, 2 standard, 3 TrueType by name, 4 embedded TrueType, 6 Type 1, 7 Type 3 subset, 8 Type 3, 9 Type 1 CID,
  /// 10 TrueType CID, 11 CJK, 12 Unicode.
  int FontType();
  /// The number of its font dictionary.
  int GetFontObjectNumber();
  /// Whether it writes down the page: a composite font whose CMap is a vertical one.
  int FontWritesVertically();
  /// The lengths of the codes that a string shown in it holds, in order: a byte each in a simple font, as the code
  /// space of its CMap says in a composite one. Empty when no font is selected or it cannot be read.
  std::vector<int> GetFontCodeLengths(std::string_view bytes);
  /// The codes that a string shown in it holds, in order, each with the text it reads as and its width: the way back
  /// from codes to characters. Empty when no font is selected or it cannot be read.
  std::vector<ShownFontCode> GetFontShownCodes(std::string_view bytes);
  /// How it draws each character of `text`, in order: by its own glyphs as the page's text shows them (its
  /// encoding, embedded program and widths), or by the installed face that text written in it takes for one it lacks.
  /// Adds nothing to the document. Empty when no font is selected.
  std::vector<FontCharacterShape> GetFontCharacterShapes(std::u16string_view text);
  /// Selects the font that the selected page's resources give a name (without its slash), listing it when it is not
  /// yet, and returns its ID; 0 when they have no such font. A font that they hold directly becomes an indirect
  /// object. Outside update mode it is entered in the page's resources again, as SelectFont does.
  int SelectPageFont(std::u16string_view resource_name);
  /// The size in bytes of its embedded TrueType or OpenType program.
  int FontSize();
  /// In thousandths of the size: 1 ascent, 2 descent, 3 internal and 4 external leading, 5 height, 6 average width.
  int GetFontMetrics(int metric_type);
  /// Whether it holds only some of its glyphs.
  int GetFontIsSubsetted();
  /// Whether its glyphs are in the document.
  int GetFontIsEmbedded();
  /// One of its flags, numbered in the order of the arguments of SetFontFlags.
  int GetFontFlags(int font_flag_item_id);
  /// Sets the flags of its descriptor.
  int SetFontFlags(int fixed, int serif, int symbolic, int script, int italic, int all_cap, int small_cap,
                   int force_bold);
  /// 1 MacRoman, 2 WinAnsi, 3 MacExpert, 5 none, 0 another.
  int GetFontEncoding();
  /// 1 MacRoman, 2 WinAnsi, 4 MacExpert, 0 or 5 none. Refused for composite and Type 3 fonts.
  int SetFontEncoding(int encoding);
  /// The width of a character in thousandths of the size.
  int CharWidth(int char_code);
  /// Whether a character has a code and a glyph of its own in the selected font: one that it lacks is shown by a
  /// stand-in.
  int FontHasCharacter(int character);
  /// Changes that width in the font.
  int SetCharWidth(int char_code, int new_width);
  /// The string that shows a text in the selected font. A subset takes in the characters.
  std::string GetFontCharacterCodesToString(std::u16string_view input_text);
  /// For encoding 2, the characters of WinAnsiEncoding in ascending order.
  std::u16string GetUnicodeCharactersFromEncoding(int encoding);

  // Each Add method selects the new font and returns its ID. The name of an installed font may end in " [Bold]",
  // " [Italic]" or " [BoldItalic]". A font whose licence bits forbid embedding is not embedded but refused.

  /// 0 to 3 Courier, 4 to 7 Helvetica, 8 to 11 Times, 12 Symbol, 13 ZapfDingbats.
  int AddStandardFont(int standard_font_id);
  /// An installed font: `embed` 1 embeds it, 2 even against its licence bits; any other value only names it.
  int AddTrueTypeFont(std::u16string_view font_name, int embed);
  /// Embeds a font file as a WinAnsi font.
  int AddTrueTypeFontFromFile(std::u16string_view file_name);
  /// Options 0: as AddTrueTypeFontFromFile; 1: as AddTrueTypeFontFromString.
  int AddTrueTypeFontFromFileEx(std::u16string_view file_name, int options);
  /// Embeds a font file: with TrueType outlines as a WinAnsi font, with PostScript outlines with all its characters.
  int AddTrueTypeFontFromString(std::string_view source);
  /// The same for a file; `options` must be 0.
  int AddOpenTypeFontFromFile(std::u16string_view file_name, int options);
  /// The same for its bytes.
  int AddOpenTypeFontFromString(std::string_view source, int options);
  /// Embeds a ".pfb" file.
  int AddType1Font(std::u16string_view file_name);
  /// A Type 3 font of up to 255 characters of an installed font; `charset_index` is 1 to 19.
  int AddSubsettedFont(std::u16string_view font_name, int charset_index, std::u16string_view subset_chars);
  /// A subset of an installed font that grows with the text shown in it. Options 0 to 5 all give this same kind.
  int AddTrueTypeSubsettedFont(std::u16string_view font_name, std::u16string_view subset_chars, int options);
  /// The same from a font file; `options` must be 0.
  int AddTrueTypeSubsettedFontFromFile(std::u16string_view file_name, std::u16string_view subset_chars, int options);
  /// The same from its bytes.
  int AddTrueTypeSubsettedFontFromString(std::string_view source, std::u16string_view subset_chars, int options);
  /// Adds characters to the selected subset.
  int UpdateTrueTypeSubsettedFont(std::u16string_view subset_chars);
  /// An installed font for shaped text: `embed_options` 0 embeds the glyphs used, 1 all. Encoding options 0 to 3 all
  /// address glyphs by index, the only way to reach every shaped glyph; 3 also raises the PDF version to 1.5.
  int AddUnicodeFont(std::u16string_view font_name, int encoding_options, int embed_options);
  /// The same from a font file.
  int AddUnicodeFontFromFile(std::u16string_view font_file_name, int encoding_options, int embed_options);
  /// An installed font that draws `character` and looks like the document's font `font_id`: of its family where one
  /// is installed, else of its kind (serif, sans or monospaced), weight and slant, and never a symbol font for a
  /// letter or a digit. It is added as AddUnicodeFont adds one with `embed_options` 0, unless the document has such a
  /// font of that face already, and selected; 0 when no installed font draws the character.
  int AddFontLike(int font_id, int character);
  /// Not embedded: 1 to 4 HeiseiKakuGo-W5, 5 to 8 HYGoThic-Medium, each regular, bold, bold italic, italic.
  int AddCJKFont(int cjk_font_id);
  /// Enters the selected font in the resources of the form XObject that is object `form_object`, which its content
  /// reads: its own, or the selected page's when it has none. Returns the name that the content calls it by; empty
  /// when that object is no form XObject.
  std::u16string UseSelectedFontInForm(int form_object);
  /// Appends a Unicode font to a group, for DrawFontGroupText.
  int AddToUnicodeFontGroup(std::u16string_view font_group_name, int font_id);

  /// Lists the fonts of the loaded file, and returns the number of font dictionaries that were not in the list.
  int FindFonts();
  /// Whether (1) or not (0) the list holds a font after FindFonts, without listing any: the file's objects are read
  /// only until the first font dictionary.
  int HasFonts();
  /// Turns look-alikes into standard fonts; options 1 also sets WinAnsiEncoding, 10 only drops their programs.
  int ReplaceFonts(int options);
  /// Whether (1) or not (0) the fonts added from now on are compressed.
  int CompressFonts(int compress);
  /// Writes the selected font's embedded program.
  int SaveFontToFile(std::u16string_view file_name);
  /// The installed families that cover a character set: options 0 quoted and separated by commas, 1 one to a line.
  std::u16string GetInstalledFontsByCharset(int charset_index, int options);
  /// The same for a Windows code page.
  std::u16string GetInstalledFontsByCodePage(int code_page, int options);

  // ---- Text settings (text_format.cpp) ----

  /// Components run from 0 to 1. Sets the underline's colour too.
  int SetTextColor(double red, double green, double blue);
  /// The same in CMYK. Error 601.
  int SetTextColorCMYK(double c, double m, double y, double k);
  /// The same as a tint of a separation. Error 601.
  int SetTextColorSep(std::u16string_view color_name, double tint);
  /// Fills text with a shading. Error 601.
  int SetTextShader(std::u16string_view shader_name);
  /// 1 centre, 2 right, 3 justified, 4 also every short line, 5 also the last line; anything else left.
  int SetTextAlign(int text_align);
  /// In points. Here and below, Helvetica is added and selected when no font is.
  int SetTextSize(double text_size);
  /// The size in points.
  double GetTextSize();
  /// The extra distance between lines.
  int SetTextSpacing(double spacing);
  /// The PDF rendering mode: 0 fill, 1 outline, 2 both, 3 invisible, and 4 to 7 the same with clipping.
  int SetTextMode(int text_mode);
  /// The horizontal scaling in percent.
  int SetTextScaling(double scale_percentage);
  /// The height above the baseline, in points.
  int SetTextRise(double rise);
  /// The extra width of each blank.
  int SetTextWordSpacing(double word_spacing);
  /// The extra width of each character.
  int SetTextCharSpacing(double char_spacing);
  /// A box behind the text: 1 square, 2 rounded, anything else none.
  int SetTextHighlight(int highlight);
  /// The colour of that box.
  int SetTextHighlightColor(double red, double green, double blue);
  /// The same in CMYK. Error 601.
  int SetTextHighlightColorCMYK(double c, double m, double y, double k);
  /// The same as a tint of a separation. Error 601.
  int SetTextHighlightColorSep(std::u16string_view color_name, double tint);
  /// 1 single, 2 double, 3 struck out, 4 over the text, anything else none.
  int SetTextUnderline(int underline);
  /// The underline's colour, until the next text colour is set.
  int SetTextUnderlineColor(double red, double green, double blue);
  /// The same in CMYK. Error 601.
  int SetTextUnderlineColorCMYK(double c, double m, double y, double k);
  /// The same as a tint of a separation. Error 601.
  int SetTextUnderlineColorSep(std::u16string_view color_name, double tint);
  /// The lengths of the underline's dashes and gaps, in multiples of its width.
  int SetTextUnderlineDash(double dash_on, double dash_off);
  /// Any number of lengths, in points, separated by blanks or commas, and where in them the underline starts.
  int SetTextUnderlineCustomDash(std::u16string_view dash_pattern, double dash_phase);
  /// In points, until the next font or size is selected.
  int SetTextUnderlineWidth(double underline_width);
  /// The extra distance from the text, in points, likewise.
  int SetTextUnderlineDistance(double underline_distance);
  /// The text that forces a line break in wrapped and boxed text; CR LF by default.
  int SetBreakString(std::u16string_view new_break_string);
  /// Returns every text setting but the font and size to its default.
  int ClearTextFormatting();
  /// 0 fonts load their kerning but text does not use it (default), 1 text uses it, 2 fonts do not load it.
  int UseKerning(int kern);
  /// Whether the selected font has kerning pairs.
  int FontHasKerning();
  /// How much closer the second of two characters moves, in thousandths of the size.
  int GetKerning(std::u16string_view char_pair);
  /// Sets that amount in the selected font.
  int SetKerning(std::u16string_view char_pair, int adjustment);
  /// Keeps the font, size and text settings under a name, for as long as the document is open.
  int SaveStyle(std::u16string_view style_name);
  /// Brings them back into force.
  int ApplyStyle(std::u16string_view style_name);
  /// Forgets them.
  int RemoveStyle(std::u16string_view style_name);

  // ---- Text drawing (text_drawing.cpp) ----

  /// The height of a line in the selected font and size.
  double GetTextHeight();
  /// The font's ascent.
  double GetTextAscent();
  /// Its descent, which is negative below the baseline.
  double GetTextDescent();
  /// An edge of the font's bounding box: 1 left, 2 top, 3 right, 4 bottom.
  double GetTextBound(int edge);
  /// The width of a text, with the current scaling and spacing.
  double GetTextWidth(std::u16string_view text);
  /// The lines that the text wraps to, each followed by the delimiter. The width must exceed that of a "W".
  std::u16string GetWrappedText(double width, std::u16string_view delimiter, std::u16string_view text);
  /// The same, with the break strings kept.
  std::u16string GetWrappedTextBreakString(double width, std::u16string_view delimiter, std::u16string_view text);
  /// The height of those lines.
  double GetWrappedTextHeight(double width, std::u16string_view text);
  /// Their number.
  int GetWrappedTextLineCount(double width, std::u16string_view text);
  /// One line, aligned about a point of its baseline.
  int DrawText(double x_pos, double y_pos, std::u16string_view text);
  /// Each character by itself, `spacing` from the one before.
  int DrawSpacedText(double x_pos, double y_pos, double spacing, std::u16string_view text);
  /// One line, turned counter-clockwise by 0 to 360 degrees.
  int DrawRotatedText(double x_pos, double y_pos, double angle, std::u16string_view text);
  /// The pieces between the delimiters, one below the other.
  int DrawMultiLineText(double x_pos, double y_pos, std::u16string_view delimiter, std::u16string_view text);
  /// The same, turned like DrawRotatedText.
  int DrawRotatedMultiLineText(double x_pos, double y_pos, double angle, std::u16string_view delimiter,
                               std::u16string_view text);
  /// Wraps the text into a column that is at least as wide as a "W".
  int DrawWrappedText(double x_pos, double y_pos, double width, std::u16string_view text);
  /// Draws the lines that fit and returns their number. Options 0 middle, 1 top, 2 bottom; 3 more for one line only.
  int DrawTextBox(double left, double top, double width, double height, std::u16string_view text, int options);
  /// The same, turned counter-clockwise about the box's top-left corner.
  int DrawRotatedTextBox(double left, double top, double width, double height, double angle, std::u16string_view text,
                         int options);
  /// The same over the box itself: border 1 square, 2 rounded by `radius` points; draw options as for DrawBox.
  int DrawRotatedTextBoxEx(double left, double top, double width, double height, double angle, std::u16string_view text,
                           int options, int border, int radius, int draw_options);
  /// DrawTextBox, with the box mapped onto the unit square that a matrix in points places.
  int DrawTextBoxMatrix(double width, double height, std::u16string_view text, int options, double m11, double m12,
                        double m21, double m22, double mdx, double mdy);
  /// Shrinks the text until it fits. To options 0 to 2 add 100 to keep words whole, or 1000 to 4000 to let it grow.
  int FitTextBox(double left, double top, double width, double height, std::u16string_view text, int options);
  /// The same, turned like DrawRotatedTextBox; options may have 100 or 1000 added.
  int FitRotatedTextBox(double left, double top, double width, double height, double angle, std::u16string_view text,
                        int options);
  /// Along a circle, from an angle clockwise from its top: options 0 clockwise, 1 the other way, read from inside.
  int DrawTextArc(double x_pos, double y_pos, double radius, double angle, std::u16string_view text, int draw_options);
  /// Continues where the latest single line ended.
  int AppendText(std::u16string_view text);
  /// Moves that point to the right by so many line heights.
  int AppendSpace(double relative_space);
  /// Each character in the group's first font that has it. The position is in points from the bottom-left corner.
  int DrawFontGroupText(std::u16string_view font_group_name, double x_pos, double y_pos, std::u16string_view text);
  /// One line, shaped as its script demands; the selected font must be a Unicode font.
  int DrawUniscribeText(double x_pos, double y_pos, std::u16string_view text, int options);

  // ---- HTML-formatted text (html_text.cpp) ----

  /// The font of plain HTML text. The first of these four calls sets all four fonts; a document has one set of them.
  int SetHTMLNormalFont(std::u16string_view font_set, int font_id);
  /// The font of bold text.
  int SetHTMLBoldFont(std::u16string_view font_set, int font_id);
  /// The font of italic text.
  int SetHTMLItalicFont(std::u16string_view font_set, int font_id);
  /// The font of text that is both.
  int SetHTMLBoldItalicFont(std::u16string_view font_set, int font_id);
  /// Lays the text out in a column. The current text settings are neither used nor changed.
  int DrawHTMLText(double left, double top, double width, std::u16string_view html_text);
  /// The same within a height; returns what did not fit, ready for the next box.
  std::u16string DrawHTMLTextBox(double left, double top, double width, double height, std::u16string_view html_text);
  /// DrawHTMLText from the origin that a matrix in points places.
  int DrawHTMLTextMatrix(double width, std::u16string_view html_text, double m11, double m12, double m21, double m22,
                         double mdx, double mdy);
  /// DrawHTMLTextBox, with the box mapped onto the unit square that such a matrix places.
  std::u16string DrawHTMLTextBoxMatrix(double width, double height, std::u16string_view html_text, double m11,
                                       double m12, double m21, double m22, double mdx, double mdy);
  /// The height that the text takes in a column.
  double GetHTMLTextHeight(double width, std::u16string_view html_text);
  /// The width of its widest line there.
  double GetHTMLTextWidth(double max_width, std::u16string_view html_text);
  /// The number of its lines there.
  int GetHTMLTextLineCount(double width, std::u16string_view html_text);

  // ---- Colours and line style (colors.cpp) ----

  /// Components run from 0 to 1. Like all colours and formats, it lasts until a page or content stream is selected.
  int SetFillColor(double red, double green, double blue);
  /// Error 601 in a PDF/A document, as for every CMYK and separation colour.
  int SetFillColorCMYK(double c, double m, double y, double k);
  /// A tint of a colour made by AddSeparationColor.
  int SetFillColorSep(std::u16string_view color_name, double tint);
  /// Fills with a shading made by NewRGBAxialShader or NewCMYKAxialShader.
  int SetFillShader(std::u16string_view shader_name);
  /// Fills with a pattern made by NewTilingPatternFromCapturedPage.
  int SetFillTilingPattern(std::u16string_view pattern_name);
  /// The colour of outlines and lines.
  int SetLineColor(double red, double green, double blue);
  /// The same in CMYK.
  int SetLineColorCMYK(double c, double m, double y, double k);
  /// The same as a tint of a separation.
  int SetLineColorSep(std::u16string_view color_name, double tint);
  /// Strokes with a shading.
  int SetLineShader(std::u16string_view shader_name);
  /// Defines a spot colour by how it looks in CMYK; 0 when the name is taken.
  int AddSeparationColor(std::u16string_view color_name, double c, double m, double y, double k, int options);
  /// The same by how it looks in RGB.
  int AddRGBSeparationColor(std::u16string_view color_name, double red, double green, double blue, int options);
  /// Defines a gradient between two points, which with `extend` 1 goes on beyond them; 0 when the name is taken.
  int NewRGBAxialShader(std::u16string_view shader_name, double start_x, double start_y, double start_red,
                        double start_green, double start_blue, double end_x, double end_y, double end_red,
                        double end_green, double end_blue, int extend);
  /// The same in CMYK.
  int NewCMYKAxialShader(std::u16string_view shader_name, double start_x, double start_y, double start_cyan,
                         double start_magenta, double start_yellow, double start_black, double end_x, double end_y,
                         double end_cyan, double end_magenta, double end_yellow, double end_black, int extend);
  /// Defines a pattern whose cell is a captured page; 0 when the name is taken.
  int NewTilingPatternFromCapturedPage(std::u16string_view pattern_name, int capture_id);
  /// Places the pattern's cell on the page; the matrix is in points.
  int SetTilingPatternMatrix(std::u16string_view pattern_name, double m11, double m12, double m21, double m22,
                             double mdx, double mdy);
  /// The width of outlines and lines.
  int SetLineWidth(double line_width);
  /// The lengths of dashes and gaps; 0 for solid lines.
  int SetLineDash(double dash_on, double dash_off);
  /// Any number of such lengths, in points, separated by blanks.
  int SetLineDashEx(std::u16string_view dash_values);
  /// Such lengths separated by commas, up to the first that is not above 0, and where in them a line starts.
  int SetCustomLineDash(std::u16string_view dash_pattern, double dash_phase);
  /// 0 butt, 1 round, 2 projecting square.
  int SetLineCap(int line_cap);
  /// 0 mitre, 1 round, 2 bevel.
  int SetLineJoin(int line_join);

  // ---- Paths and shapes (shapes.cpp) ----

  /// Starts a new path, which is written when it is painted or made the clipping path.
  int StartPath(double start_x, double start_y);
  /// Starts another subpath.
  int MovePath(double new_x, double new_y);
  /// Adds a straight segment.
  int AddLineToPath(double end_x, double end_y);
  /// Adds a cubic Bezier segment.
  int AddCurveToPath(double ct_ax, double ct_ay, double ct_bx, double ct_by, double end_x, double end_y);
  /// Adds an arc about the centre, clockwise for a positive angle in degrees.
  int AddArcToPath(double center_x, double center_y, double total_angle);
  /// Adds a rectangle which, unlike that of DrawBox, extends upwards from `top`.
  int AddBoxToPath(double left, double top, double width, double height);
  /// Closes the subpath.
  int ClosePath();
  /// Paints the path. Here and for the shapes, options are 0 outline, 1 fill, 2 both.
  int DrawPath(int path_options);
  /// The same by the even-odd rule.
  int DrawPathEvenOdd(int path_options);
  /// Clips what is drawn next to the path, until LoadState.
  int SetClippingPath();
  /// The same by the even-odd rule.
  int SetClippingPathEvenOdd();
  /// A line in the line colour.
  int DrawLine(double start_x, double start_y, double end_x, double end_y);
  /// A rectangle. The fill colour is white until one is set.
  int DrawBox(double left, double top, double width, double height, int draw_options);
  /// A rectangle turned counter-clockwise about its bottom-left corner.
  int DrawRotatedBox(double left, double bottom, double width, double height, double angle, int draw_options);
  /// A rectangle with round corners.
  int DrawRoundedBox(double left, double top, double width, double height, double radius, int draw_options);
  /// The same, turned like DrawRotatedBox.
  int DrawRoundedRotatedBox(double left, double bottom, double width, double height, double radius, double angle,
                            int draw_options);
  /// A circle about the point.
  int DrawCircle(double x_pos, double y_pos, double radius, int draw_options);
  /// An ellipse about the point.
  int DrawEllipse(double x_pos, double y_pos, double width, double height, int draw_options);
  /// An arc, clockwise from the top; with `pie` 1 joined to the centre. Options 3 also closes it.
  int DrawArc(double x_pos, double y_pos, double radius, double start_angle, double end_angle, int pie,
              int draw_options);
  /// The same on an ellipse, but counter-clockwise from the top.
  int DrawEllipticArc(double x_pos, double y_pos, double width, double height, double start_angle, double end_angle,
                      int pie, int draw_options);

  // ---- Images and image drawing (images.cpp) ----

  /// The number of images that have been added to the document or found in it.
  int ImageCount();
  /// The ID of the image at a position of that list.
  int GetImageID(int index);
  /// The ID of the image that the property, mask and drawing methods use.
  int SelectedImage();
  int SelectImage(int image_id);
  /// The size in pixels.
  int ImageWidth();
  int ImageHeight();
  /// 1 JPEG, 2 BMP, 3 TIFF, 4 PNG, 5 WMF, 6 EMF, 7 GIF.
  int ImageType();
  /// The colour (0x00BBGGRR) at the centre of a found image; white for an added one.
  int ImageFillColor();
  /// The resolution that the image's file gave, in dots per inch (units 2); all 0 when it gave none.
  int ImageHorizontalResolution();
  int ImageVerticalResolution();
  int ImageResolutionUnits();
  int SetImageResolution(int horizontal, int vertical, int units);
  /// Writes the image as a file of its type.
  int SaveImageToFile(std::u16string_view file_name);
  int SaveImageToStream(Stream& out_stream);
  std::string SaveImageToString();
  /// Adds and selects an image. `options`: the page of a TIFF file; else 2 re-encodes, 6 keeps a PNG's transparency.
  int AddImageFromFile(std::u16string_view file_name, int options);
  /// The same for an image file that is a part of another file.
  int AddImageFromFileOffset(std::u16string_view file_name, int offset, int data_length, int options);
  /// The same from the stream's position on.
  int AddImageFromStream(Stream& in_stream, int options);
  int AddImageFromString(std::string_view source, int options);
  /// Adds and selects an image of data that is already encoded, with the given dictionary entries.
  int AddImageDirectFromString(std::string_view source, int width, int height, int bits_per_component,
                               std::u16string_view color_space, std::u16string_view filter, std::u16string_view decode,
                               int interpolate);
  /// Makes the page show the new image where it showed the original.
  int ReplaceImage(int original_image_id, int new_image_id);
  /// Turns the image into one invisible pixel, wherever it is used.
  int ClearImage(int image_id);
  /// Takes the image off the list and frees it; pages go on showing it.
  int ReleaseImage(int image_id);
  /// 1 compresses the images added from uncompressed files.
  int CompressImages(int compress);
  /// The pages of a TIFF file, 1 for another readable raster image, else 0.
  int GetImagePageCount(std::u16string_view file_name);
  int GetImagePageCountFromString(std::string_view source);
  /// Makes a range of colours transparent; components run from 0 to 1.
  int SetImageMask(double from_red, double from_green, double from_blue, double to_red, double to_green,
                   double to_blue);
  int SetImageMaskCMYK(double from_c, double from_m, double from_y, double from_k, double to_c, double to_m,
                       double to_y, double to_k);
  /// Masks the selected image with another, which is a stencil or a grey image.
  int SetImageMaskFromImage(int image_id);
  /// Turns the image into a stencil (1) or a soft mask (2).
  int SetImageAsMask(int mask_type);
  /// Inverts the image's colours; with `reset` 1, shows its samples as they are stored.
  int ReverseImage(int reset);
  /// Adds the images that the document already holds to the list, and counts them.
  int FindImages();
  /// 1 finds the images that pages use, 2 all of them; 3 and 4 do the same and convert each to BMP.
  int SetFindImagesMode(int new_find_images_mode);
  int DrawImage(double left, double top, double width, double height);
  /// Turned anticlockwise, in degrees, about the bottom left corner.
  int DrawRotatedImage(double left, double bottom, double width, double height, double angle);
  /// At `scale` points for each pixel.
  int DrawScaledImage(double left, double top, double scale);
  /// On the unit square of a matrix in points.
  int DrawImageMatrix(double m11, double m12, double m21, double m22, double mdx, double mdy);
  /// As large as the box allows. Alignments: 0 left or top, 1 centre, 2 the far side. `rotate`: 1 a quarter turn
  /// anticlockwise, 2 clockwise, 3 a half turn.
  int FitImage(double left, double top, double width, double height, int h_align, int v_align, int rotate);

  // ---- Metafiles (metafiles.cpp) ----

  /// Adds and selects the drawing of an EMF or WMF file, and returns its ID. Font options 1 embeds its fonts; general
  /// options 1 makes it pixels, as options -1 does in the methods that add images.
  int ImportEMFFromFile(std::u16string_view file_name, int font_options, int general_options);
  /// The same from the stream's position.
  int ImportEMFFromStream(Stream& in_stream, int font_options, int general_options);
  /// For the text of metafiles: 1 fits it to its recorded bounds, 2 narrows it by a tenth, 0 does neither.
  int SetMetafileMode(int mode);
  /// A new canvas to draw on, which lasts until it is used or another is asked for. Null for an empty size.
  EmfDeviceContext* GetCanvasDC(int canvas_width, int canvas_height);
  /// The same with the resolution of another device.
  EmfDeviceContext* GetCanvasDCEx(int canvas_width, int canvas_height, const DeviceContext& reference_dc);
  /// Makes the canvas a new last page. Options: -1 as pixels, 1 embeds its fonts, 2 also compresses them, 3 and 4 also
  /// spare the fonts that are never embedded.
  int NewPageFromCanvasDC(double dpi, int options);
  /// The same as a new document.
  int LoadFromCanvasDC(double dpi, int options);

  // ---- The images placed on a page (image_lists.cpp) ----

  /// The ID of a new list of the images that the page and its annotations draw, in their order. `options` is unused.
  int GetPageImageList(int options);
  int GetImageListCount(int image_list_id);
  /// 400 type (1 JPEG, 2 BMP, 3 TIFF, 4 PNG), 401 width, 402 height, 403 bits per pixel, 404 colours (1 grey, 2 RGB,
  /// 3 CMYK), 405 the ID of a new image for it, 406 the same but made only once (-1 if inline), 407 object number.
  int GetImageListItemIntProperty(int image_list_id, int image_index, int property_id);
  /// 501 to 508: the x and y of the top left, top right, bottom right and bottom left corner.
  double GetImageListItemDblProperty(int image_list_id, int image_index, int property_id);
  /// The image as a file of its type. `options` is unused.
  std::string GetImageListItemDataToString(int image_list_id, int image_index, int options);
  int SaveImageListItemDataToFile(int image_list_id, int image_index, int options, std::u16string_view image_file_name);
  /// Size, colours and compression in words; with `options` 1 in a form that suits a file name.
  std::u16string GetImageListItemFormatDesc(int image_list_id, int image_index, int options);
  int ReleaseImageList(int image_list_id);

  // ---- The objects of a page as it is drawn (page_objects.cpp, page_object_listing.h) ----

  /// The selected page's texts, images, paths and form drawings, found as drawing goes through its content, with the
  /// bytes of their operators and the state they are drawn with; in the page's own user space, in points, whatever
  /// the unit and origin. Annotations are left out. A damaged content, or one that needs more memory than there is,
  /// gives what came before the fault, marked incomplete.
  PageObjectListing GetPageObjectListing();
  /// The same, after an edit of the page that `previous` listed before it: the interpreter goes through the content
  /// only from where it differs from what `previous` listed, and as far as it comes out of that stretch in the state
  /// it had there; the rest it takes from `previous`, with its bytes, numbers and indices moved to where a listing
  /// of the whole page would have them. Whenever that is not sure to give the same (other resources, a change in a
  /// form, a state that the change leaves otherwise to the end), the whole page is listed.
  PageObjectListing GetPageObjectListing(const PageObjectListing& previous);
  /// The same, moving the objects, states and pools that it takes from `previous` rather than copying them: for a
  /// caller that has no more use for the listing before but to read the page's texts and images after the edit
  /// (ExtractPageTextAndImageLists). `previous` keeps its checkpoints, streams, fonts and kept reading for that;
  /// the rest of it is left valid but unspecified.
  PageObjectListing GetPageObjectListing(PageObjectListing&& previous);
  /// Whether `listing` lists the selected page as it is now: it was listed whole, the page's content is the one that
  /// it went through, and the page's resources (each font and XObject, a form's content among them, and the rest)
  /// hold what they held. Only then are its byte ranges those of the page's operators. What optional content shows
  /// (`ListedText::visible`) is not compared.
  bool IsPageListingCurrent(const PageObjectListing& listing);
  /// For each form drawing of `listing`, the listing of page `page_number`, whether the page may edit the form's
  /// content as its own: it draws the form once, from its own content or from a form that is its own, and nothing else
  /// in the document names the form or the resources that name it (another page, form or annotation, a second name;
  /// the page's resources are its own or its nearest ancestor's in the page tree, when no other page inherits them).
  /// Reads every object of the document once, when the page draws a form once.
  std::vector<bool> GetPageOwnedFormDrawings(int page_number, const PageObjectListing& listing);
  /// Sets the /BBox of the form XObject `object_number`, which clips what its content draws. 0 when the object is no
  /// form or the box is empty or not finite.
  int SetFormBoundingBox(int object_number, double left, double bottom, double right, double top);
  /// The fonts that the resources of an object (a page, or a form's stream) hold, by their names without the slash,
  /// to the fonts' object numbers; none for an object without resources of its own. A font that they hold directly
  /// becomes an indirect object, as SelectPageFont makes one.
  std::vector<std::pair<std::string, int>> GetResourceFontObjects(int object_number);
  /// The names of the fonts that the content of form XObject `form_object` reads (its own resources', or the current
  /// page's when it has none), or that the current page's content reads for 0; changes nothing.
  std::vector<std::string> GetContentFontNames(int form_object);
  /// Takes the entry `name` out of the fonts that GetContentFontNames lists, as an edit that entered it and was then
  /// refused gives it back; a font dictionary that it leaves empty goes too, unless it is an object of its own. 1 when
  /// the entry was there.
  int RemoveContentFontName(int form_object, std::string_view name);
  /// Enters in the resources of form XObject `form_object` the entry `name` of `category` ("ColorSpace", "Pattern")
  /// that the resources read by the content of `source_object` hold (a form's stream; 0 for the current page), so
  /// that the form's content can name what that content names. The name that the form reads it by: `name`, unless
  /// its own resources give that name to something else, then a fresh one; empty when the source holds no such entry
  /// or `form_object` is no form. A form without resources of its own reads the page's, which are left as they are.
  std::string ShareResourceWithForm(int form_object, int source_object, std::string_view category,
                                    std::string_view name);
  /// The name that ShareResourceWithForm would give the same entry, changing nothing: a write that names it can be
  /// made, and refused, before the entry goes in.
  std::string FormResourceName(int form_object, int source_object, std::string_view category, std::string_view name);

  // ---- Barcodes (barcodes.cpp) ----
  // Bars take the line colour and the background the fill colour. `left` and `top` are the symbol's corner on the page
  // after turning. Data that a symbol cannot hold gives 0 and draws nothing.

  /// 1 Code 39, 2 EAN-13 (options 1 long guards, 2 digits, 3 margin mark, 4 UPC-A), 3 Code 128, 4 POSTNET,
  /// 5 Interleaved 2 of 5 (options + 1 check digit, + 2 bearer bars). Options + 10 narrows the bars; a text ending in
  /// "/RC", "/RA" or "/RU" is turned clockwise, anticlockwise or upside down.
  int DrawBarcode(double left, double top, double width, double height, std::u16string_view text, int barcode,
                  int options, bool background);
  /// The width of that symbol when its narrowest bar is `nominal_width` wide; 0 for data that it cannot hold.
  double GetBarcodeWidth(double nominal_width, std::u16string_view text, int barcode);
  /// Encoding is 1; size 0 is automatic, else 1 to 29. Options: quarter turns anticlockwise + 100 x the quiet zone.
  int DrawDataMatrixSymbol(double left, double top, double module_size, std::u16string_view text, int encoding,
                           int symbol_size, int options, bool background);
  /// With square modules of two points. Options: quarter turns anticlockwise.
  int DrawPDF417Symbol(double left, double top, std::u16string_view text, int options, bool background);
  /// 0 columns or rows, and error level -1, are chosen to suit the data.
  int DrawPDF417SymbolEx(double left, double top, std::u16string_view text, int options, int fixed_columns,
                         int fixed_rows, int error_level, double module_size, double height_width_ratio,
                         bool background);
  /// The width on the page of what DrawPDF417SymbolEx would draw.
  double GetPDF417SymbolWidth(std::u16string_view text, int options, int fixed_columns, int fixed_rows, int error_level,
                              double module_size, double height_width_ratio);
  /// Its height.
  double GetPDF417SymbolHeight(std::u16string_view text, int options, int fixed_columns, int fixed_rows,
                               int error_level, double module_size, double height_width_ratio);
  /// Encodings: 0 automatic, 1 numeric, 2 alphanumeric, 3 Latin-1, 4 UTF-8 with its mark, 5 without. No quiet zone.
  int DrawQRCode(double left, double top, double symbol_size, std::u16string_view text, int encode_options,
                 int draw_options, bool background);
  /// Takes 20, 25, 29 or 31 digits, and the rotation suffixes of DrawBarcode. The options have no effect.
  int DrawIntelligentMailBarcode(double left, double top, double bar_width, double full_bar_height,
                                 double tracker_height, double space_width, std::u16string_view barcode_data,
                                 int options, bool background);

  // ---- Annotations (annotations_adding.cpp, annotations.cpp) ----

  /// Adds a note and its pop-up. Type 0 note, 1 comment, 2 help, 3 insert, 4 key, 5 new paragraph, 6 paragraph.
  int AddNoteAnnotation(double left, double top, int annot_type, double popup_left, double popup_top,
                        double popup_width, double popup_height, std::u16string_view title,
                        std::u16string_view contents, double red, double green, double blue, int open);
  /// Type 1 highlight, 2 underline, 3 squiggly, 4 strike-out.
  int AddTextMarkupAnnotation(int markup_type, double left, double top, double width, double height);
  /// Standard stamp 0 to 13; see engine/content/annotations/standard_stamps.h. The height follows from the width.
  int AddStampAnnotation(double left, double top, double width, double height, int stamp_type,
                         std::u16string_view title, std::u16string_view contents, double red, double green, double blue,
                         int options);
  /// A stamp that shows an image file; `options` are as for AddImageFromFile.
  int AddStampAnnotationFromImage(double left, double top, double width, double height, std::u16string_view file_name,
                                  std::u16string_view title, std::u16string_view contents, double red, double green,
                                  double blue, int options);
  /// A stamp that shows an image of the selected document.
  int AddStampAnnotationFromImageID(double left, double top, double width, double height, int image_id,
                                    std::u16string_view title, std::u16string_view contents, double red, double green,
                                    double blue, int options);
  /// A text box in the current font, colours and line style. The angle is a multiple of 90; options as for DrawBox.
  int AddFreeTextAnnotation(double left, double top, double width, double height, std::u16string_view text, int angle,
                            int options);
  /// The same with a transparency in percent.
  int AddFreeTextAnnotationEx(double left, double top, double width, double height, std::u16string_view text, int angle,
                              int options, int transparency);
  /// Embeds a drawing.
  int AddSVGAnnotationFromFile(double left, double top, double width, double height, std::u16string_view file_name,
                               int options);
  /// Embeds a movie that starts when 1 the pointer enters, 2 a button goes down, or else when the page shows.
  int AddSWFAnnotationFromFile(double left, double top, double width, double height, std::u16string_view file_name,
                               std::u16string_view title, int options);
  /// Embeds a three-dimensional model, which option 1 makes interactive.
  int AddU3DAnnotationFromFile(double left, double top, double width, double height, std::u16string_view file_name,
                               int options);
  /// The number of the page's annotations, pop-ups and widgets included.
  int AnnotationCount();
  /// For the tags of this and the next five methods, see AnnotTag in
  /// engine/content/annotations/annotation_properties.h.
  std::u16string GetAnnotStrProperty(int index, int tag);
  /// Sets contents, name, title, subject or rich text, or the address, file or script of the action.
  int SetAnnotStrProperty(int index, int tag, std::u16string_view new_value);
  /// 109 flags, 116 page in another file, 128 index of the annotation answered, 131 page, 133 new window.
  int GetAnnotIntProperty(int index, int tag);
  /// 109, or 116 and 131 of a link that leads to such a page already.
  int SetAnnotIntProperty(int index, int tag, int new_value);
  /// 105 left, 106 top, 107 width, 108 height, 119 to 126 colour components, 132 border width.
  double GetAnnotDblProperty(int index, int tag);
  /// 105 and 106 move the annotation; 107 and 108 resize it from its top left corner.
  int SetAnnotDblProperty(int index, int tag, double new_value);
  /// Sets the whole rectangle.
  int SetAnnotRect(int index, double left, double top, double width, double height);
  /// Sets the contents and drops any rich text.
  int SetAnnotContents(int index, std::u16string_view new_contents);
  /// The characters of a text, blanks aside, that a free text given it as contents would draw by stand-ins, as no
  /// font that its appearance may take has them; empty when it can draw them all, or for another annotation.
  std::u16string GetFreeTextMissingCharacters(int index, std::u16string_view text);
  /// Sets the annotation's colour.
  int SetAnnotBorderColor(int index, double red, double green, double blue);
  /// Style 1 dashed, 2 beveled, 3 inset, 4 underline, else solid.
  int SetAnnotBorderStyle(int index, double width, int style, double dash_on, double dash_off);
  /// Sets the colour and the opacity: despite its name, a `transparency` of 100 is opaque.
  int SetMarkupAnnotStyle(int index, double red, double green, double blue, double transparency);
  /// The number of its quadrilaterals.
  int GetAnnotQuadCount(int index);
  /// Number 1 to 8, in the order of SetAnnotQuadPoints, in points from the bottom left corner.
  double GetAnnotQuadPoints(int index, int quad_number, int point_number);
  /// Sets or adds a quadrilateral, anticlockwise from its bottom left corner.
  int SetAnnotQuadPoints(int index, int quad_number, double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4);
  /// The ID of its action.
  int GetAnnotActionID(int index);
  /// The ID of its destination.
  int GetAnnotDest(int index);
  /// Its sound: 0 as raw samples, 1 as a WAVE file.
  std::string GetAnnotSoundToString(int index, int options);
  /// Writes that to a file; 0 when there is none.
  int GetAnnotSoundToFile(int index, int options, std::u16string_view sound_file_name);
  /// The name of its attached file, which is untrusted and may hold folders.
  std::u16string GetAnnotEmbeddedFileName(int index, int options);
  /// The bytes of that file.
  std::string GetAnnotEmbeddedFileToString(int index, int options);
  /// Writes them to a file; 0 when there are none.
  int GetAnnotEmbeddedFileToFile(int index, int options, std::u16string_view file_name);
  /// For a widget without a parent in a document with a form: 1 when the form lists it, else 2.
  int IsAnnotFormField(int index);
  /// Has the form list a widget for which IsAnnotFormField gives 2.
  int AttachAnnotToForm(int index);
  /// Removes entries that are no annotations or have no rectangle; 1 when there were any.
  int CheckPageAnnots();
  /// Removes exactly one entry; a note's pop-up stays.
  int DeleteAnnotation(int index);
  /// The index of the pop-up window that belongs to the annotation, among the page's annotations; 0 when none is there.
  int GetAnnotPopup(int index);
  /// Draws the annotation into the page, unless it is hidden or has no appearance, and removes it. 0 for a form field.
  int FlattenAnnot(int index, int options);

  // ---- Form fields (form_fields.cpp, form_values.cpp) ----

  // `index` is a position in the list of fields, where each field is followed by its descendants, or a kid index from
  // GetFormFieldKidTempIndex or AddFormFieldSub. Deleting a field moves the later ones up.

  /// The length of that list; 0 without a form.
  int FormFieldCount();
  /// 1 text, 2 push button, 3 check box, 4 radio button, 5 choice, 6 signature, 7 parent or text with several widgets.
  int GetFormFieldType(int index);
  /// The first field with exactly that full title.
  int FindFormFieldByTitle(std::u16string_view title);
  /// The number of a choice field's options, or of a button's states with "Off" as the first.
  int GetFormFieldSubCount(int index);
  /// An option's export value, or a state's name.
  std::u16string GetFormFieldSubName(int index, int sub_index);
  /// An option's text. Takes no kid index.
  std::u16string GetFormFieldSubDisplayName(int index, int sub_index);
  /// Adds a button to a radio group, on the selected page, and returns its kid index; or adds an option and returns 0.
  int AddFormFieldSub(int index, std::u16string_view sub_name);
  /// The same. In `options`, bit 0 writes the option as UTF-16 and bit 1 in hexadecimal.
  int AddFormFieldSubEx(int index, std::u16string_view sub_name, int options);
  /// Adds an option with a text of its own. Always returns 0.
  int AddFormFieldChoiceSub(int index, std::u16string_view sub_name, std::u16string_view display_name);
  /// Replaces an option. Takes no kid index.
  int SetFormFieldChoiceSub(int index, int sub_index, std::u16string_view sub_name, std::u16string_view display_name);
  /// Removes the options with that export value.
  int RemoveFormFieldChoiceSub(int index, std::u16string_view sub_name);
  /// Adds a field, with its widget on the selected page, and returns its index. Dots are dropped from the title.
  int NewFormField(std::u16string_view title, int field_type);
  /// The same, as a child of another field.
  int NewChildFormField(int index, std::u16string_view title, int field_type);
  /// Removes the field with its widgets and descendants. For a kid index the kid goes, but the result is 0.
  int DeleteFormField(int index);
  /// The number of the field's kids, whether widgets or fields.
  int GetFormFieldKidCount(int index);
  /// The kid index of one of the first 255 kids.
  int GetFormFieldKidTempIndex(int index, int kid_index);
  /// Whether the field is the kid of another.
  int FormFieldHasParent(int index);
  /// 1 list box, 2 combo box, 3 list box with multiple selection, 4 editable combo box. Takes no kid index.
  int GetFormFieldChoiceType(int index);
  /// Sets one of those kinds. Takes no kid index.
  int SetFormFieldChoiceType(int index, int choice_type);
  /// Edge 0 left, 1 top, 2 width, 3 height.
  double GetFormFieldBound(int index, int edge);
  /// Places the widget.
  int SetFormFieldBounds(int index, double left, double top, double width, double height);
  /// Whether the widget is shown on the screen.
  int GetFormFieldVisible(int index);
  /// 1 shows the widget; anything else hides it.
  int SetFormFieldVisible(int index, int visible);
  /// Whether the widget is printed.
  int GetFormFieldPrintable(int index);
  /// 1 has the widget printed; anything else does not.
  int SetFormFieldPrintable(int index, int printable);
  /// Whether users may not change the value.
  int GetFormFieldReadOnly(int index);
  /// Sets that flag unless given 0.
  int SetFormFieldReadOnly(int index, int read_only);
  /// Whether the field must have a value when the form is submitted.
  int GetFormFieldRequired(int index);
  /// Sets that flag unless given 0.
  int SetFormFieldRequired(int index, int required);
  /// Whether the field is left out when the form is submitted.
  int GetFormFieldNoExport(int index);
  /// Sets that flag unless given 0.
  int SetFormFieldNoExport(int index, int no_export);
  /// The full title. For a kid index: a radio button's state, or a text widget's title and number.
  std::u16string GetFormFieldTitle(int index);
  /// The last part of the title. Takes no kid index.
  std::u16string GetFormFieldChildTitle(int index);
  /// Sets the last part of the title. Takes no kid index.
  int SetFormFieldChildTitle(int index, std::u16string_view new_title);
  /// The same, for a kid too.
  int SetFormFieldTitle(int index, std::u16string_view new_title);
  /// A text, a state's name, or the chosen options with carriage returns between them. Takes no kid index.
  std::u16string GetFormFieldValue(int index);
  /// Sets the value and redraws the field. Takes no kid index.
  int SetFormFieldValue(int index, std::u16string_view new_value);
  /// The same, with the options of AddFormFieldSubEx.
  int SetFormFieldValueEx(int index, std::u16string_view new_value, int options);
  /// The value of the first field with that full title.
  std::u16string GetFormFieldValueByTitle(std::u16string_view title);
  /// Sets the value of every field with that full title.
  int SetFormFieldValueByTitle(std::u16string_view title, std::u16string_view new_value);
  /// The value that a reset restores.
  std::u16string GetFormFieldDefaultValue(int index);
  /// Sets that value.
  int SetFormFieldDefaultValue(int index, std::u16string_view new_default_value);
  /// The same, with the options of AddFormFieldSubEx.
  int SetFormFieldDefaultValueEx(int index, std::u16string_view new_default_value, int options);
  /// The page of the field's widget; 0 when it has none, or several widgets.
  int GetFormFieldPage(int index);
  /// Moves the field's widgets to the end of a page's annotations.
  int SetFormFieldPage(int index, int new_page);
  /// The field flags, "Ff". Takes no kid index.
  int GetFormFieldFlags(int index);
  /// Replaces the field flags. Takes no kid index.
  int SetFormFieldFlags(int index, int new_flags);
  /// The widget's annotation flags, "F".
  int GetFormFieldAnnotFlags(int index);
  /// Replaces the annotation flags.
  int SetFormFieldAnnotFlags(int index, int new_flags);
  /// The tool tip. Takes no kid index.
  std::u16string GetFormFieldDescription(int index);
  /// Sets the tool tip. Takes no kid index.
  int SetFormFieldDescription(int index, std::u16string_view new_description);
  /// The number of the field's dictionary.
  int GetFormFieldObjectNumber(int index);
  /// Key "RV", the rich text, or "DS", its default style. Takes no kid index.
  std::u16string GetFormFieldRichTextString(int index, std::u16string_view key);
  /// Sets one of the two. Takes no kid index.
  int SetFormFieldRichTextString(int index, std::u16string_view key, std::u16string_view new_value);
  /// Attaches an XMP packet to the field.
  int SetFormFieldMetadata(int index, std::u16string_view xmp);
  /// Sets the entry at a path such as "MK/R" to: 0 a text, 1 or 2 a string given in hex, 3 a name, 4 an integer, 5 a
  /// boolean.
  int SetFormFieldCustomDict(int index, std::u16string_view key, std::u16string_view new_value, int storage_type,
                             int options);
  /// Puts the field at a position, from 0, of the calculation order; last when there is no such position.
  int SetFormFieldCalcOrder(int index, int order);

  // ---- Form-field appearance and actions (form_appearance.cpp, form_colors.cpp, form_actions.cpp) ----

  // A change to a field's look redraws it, unless the form asks viewers to draw the appearances.

  /// Makes the form if need be. 0 writes false, -1 removes the entry, anything else writes true.
  int SetNeedAppearances(int new_value);
  /// 101 true, 102 false, 103 not stated; 0 without a form.
  int GetNeedAppearances();
  /// 15: a text value is cut at its first vertical bar into the value and the text that is shown. 0: it is not.
  int SetFormFieldFormatMode(int new_format_mode);
  /// The number of fonts among the form's default resources.
  int GetFormFontCount();
  /// The name of one of them.
  std::u16string GetFormFontName(int font_index);
  /// Adds a font of the document to them, and returns its index.
  int AddFormFont(int font_id);
  /// The name of the field's font.
  std::u16string GetFormFieldFontName(int index);
  /// Gives the field one of the form's fonts.
  int SetFormFieldFont(int index, int font_index);
  /// Gives the field a standard font, 0 to 13.
  int SetFormFieldStandardFont(int index, int standard_font_id);
  /// In points; 0 is automatic.
  double GetFormFieldTextSize(int index);
  /// Sets that size.
  int SetFormFieldTextSize(int index, double new_text_size);
  /// Redraws the field, whatever the form asks of viewers.
  int UpdateAppearanceStream(int index);
  /// Removes the appearances of the field and of its descendants.
  int RemoveAppearanceStream(int index);
  /// Gives a signature field this content, in which `font_reference` names the font, if there is one.
  int SetFormFieldAppearanceFromString(int index, std::string_view source, int font_id,
                                       std::u16string_view font_reference);
  /// Component 1 to 3 of the text colour, a grey's level in each; 1 to 4 of a CMYK colour.
  double GetFormFieldColor(int index, int color_component);
  /// The number of the text colour's components: 0 none, 1 grey or a tint, 3 RGB, 4 CMYK.
  int GetFormFieldColorType(int index);
  /// The text colour; components outside 0 to 1 are refused.
  int SetFormFieldColor(int index, double red, double green, double blue);
  /// The same in CMYK.
  int SetFormFieldColorCMYK(int index, double c, double m, double y, double k);
  /// The same as a tint of one of the document's separation colours.
  int SetFormFieldColorSep(int index, std::u16string_view color_name, double tint);
  /// Component 1 to 4 of the border's colour.
  double GetFormFieldBorderColor(int index, int color_component);
  /// The number of its components: 0 no border, 1 grey, 3 RGB, 4 CMYK.
  int GetFormFieldBorderColorType(int index);
  /// The border's colour.
  int SetFormFieldBorderColor(int index, double red, double green, double blue);
  /// The same as a grey.
  int SetFormFieldBorderColorGray(int index, double g);
  /// The same in CMYK.
  int SetFormFieldBorderColorCMYK(int index, double c, double m, double y, double k);
  /// The same as a tint of a separation colour.
  int SetFormFieldBorderColorSep(int index, std::u16string_view color_name, double tint);
  /// Leaves the field without a border.
  int RemoveFormFieldBorderColor(int index);
  /// Component 1 to 4 of the background's colour.
  double GetFormFieldBackgroundColor(int index, int color_component);
  /// The number of its components: 0 no background, 1 grey, 3 RGB, 4 CMYK.
  int GetFormFieldBackgroundColorType(int index);
  /// The background's colour.
  int SetFormFieldBackgroundColor(int index, double red, double green, double blue);
  /// The same as a grey.
  int SetFormFieldBackgroundColorGray(int index, double g);
  /// The same in CMYK.
  int SetFormFieldBackgroundColorCMYK(int index, double c, double m, double y, double k);
  /// The same as a tint of a separation colour.
  int SetFormFieldBackgroundColorSep(int index, std::u16string_view color_name, double tint);
  /// Leaves the field without a background.
  int RemoveFormFieldBackgroundColor(int index);
  /// 0 solid, 1 dashed, 2 bevelled, 3 inset, 4 underlined.
  int GetFormFieldBorderStyle(int index);
  /// Key 1 the border's width, 2 the length of its dashes, 3 that of its gaps.
  double GetFormFieldBorderProperty(int index, int prop_key);
  /// Sets all of those.
  int SetFormFieldBorderStyle(int index, double width, int style, double dash_on, double dash_off);
  /// A button's caption.
  std::u16string GetFormFieldCaption(int index);
  /// Type 1 the normal caption, 2 that under the pointer, 3 that of the pressed button.
  std::u16string GetFormFieldCaptionEx(int index, int string_type);
  /// Sets the normal caption.
  int SetFormFieldCaption(int index, std::u16string_view new_caption);
  /// Makes a captured page the button's icon: type 0 normal, 1 under the pointer, 2 pressed.
  int SetFormFieldIcon(int index, int icon_type, int capture_id);
  /// The caption's placement, 0 to 6; scaling 0 always, 1 down, 2 up, 3 never; type 1 keeps proportions; shifts in
  /// percent.
  int SetFormFieldIconStyle(int index, int placement, int scale, int scale_type, int horizontal_shift,
                            int vertical_shift);
  /// What a click does to the widget: 0 nothing, 1 inverts it, 2 inverts its border, 3 pushes it in.
  int SetFormFieldHighlightMode(int index, int new_mode);
  /// 0 cross, 1 check, 2 circle, 3 framed check, 4 framed dot, 5 diamond, 6 square, 7 star, 8 none or no such field.
  int GetFormFieldCheckStyle(int index);
  /// Draws a check box or radio button in such a style, with its mark 0 left, 1 centred or 2 right.
  int SetFormFieldCheckStyle(int index, int check_style, int position);
  /// 0 left, 1 centred, 2 right.
  int GetFormFieldAlignment(int index);
  /// Sets the alignment, 0 to 3.
  int SetFormFieldAlignment(int index, int alignment);
  /// The most characters that the value may have; 0 for no limit.
  int GetFormFieldMaxLen(int index);
  /// Sets that limit, and cuts a longer value.
  int SetFormFieldMaxLen(int index, int new_max_len);
  /// Whether the text is spread over as many cells as it may have characters.
  int GetFormFieldComb(int index);
  /// 1 sets that flag; anything else clears it.
  int SetFormFieldComb(int index, int comb);
  /// Key 1 multi-line, 2 password, 3 file selection, 4 no spell check, 5 no scrolling, 6 comb.
  int GetFormFieldTextFlags(int index, int value_key);
  /// Sets those of a text field's flags that are given as 1, and clears the others and the comb flag.
  int SetFormFieldTextFlags(int index, int multiline, int password, int file_select, int do_not_spell_check,
                            int do_not_scroll);
  /// The counter-clockwise angle of the widget's content, in degrees.
  int GetFormFieldRotation(int index);
  /// Sets that angle, which must be a multiple of 90.
  int SetFormFieldRotation(int index, int angle);
  /// Has a signature field show an image of the document.
  int SetFormFieldSignatureImage(int index, int image_id, int options);
  /// Shows the field only while an optional-content group is on.
  int SetFormFieldOptional(int index, int group_id);

  // `action_type` is the key of a trigger, such as "K" for a keystroke. "U", a click, stands for the widget's main
  // action.

  /// The script that a trigger runs.
  std::u16string GetFormFieldJavaScript(int index, std::u16string_view action_type);
  /// Has a trigger run a script. Takes no kid index.
  int FormFieldJavaScriptAction(int index, std::u16string_view action_type, std::u16string_view java_script);
  /// The address that a trigger opens.
  std::u16string GetFormFieldWebLink(int index, std::u16string_view action_type);
  /// Has a trigger open an address.
  int FormFieldWebLinkAction(int index, std::u16string_view action_type, std::u16string_view link);
  /// The address to which the main action submits the form; only for "U".
  std::u16string GetFormFieldSubmitActionString(int index, std::u16string_view action_type);
  /// Has a trigger submit the form.
  int SetFormFieldSubmitAction(int index, std::u16string_view action_type, std::u16string_view link);
  /// The same with the action's flags; -1 writes none.
  int SetFormFieldSubmitActionEx(int index, std::u16string_view action_type, std::u16string_view link, int flags);
  /// Has a trigger reset the form; "U" too is an additional action here.
  int SetFormFieldResetAction(int index, std::u16string_view action_type);
  /// The ID of an additional action, or of the main action for an empty trigger.
  int GetFormFieldActionID(int index, std::u16string_view trigger_event);
  /// What signing this field locks: 1 all fields, 2 the listed ones, 3 all others.
  int SetFormFieldLockAction(int index, int lock_action, std::u16string_view field_list, std::u16string_view delimiter);

  // ---- Form-field flattening and tab order (form_flattening.cpp) ----

  /// Makes what the field shows part of its pages, and deletes it. Refuses the types 0 and 7.
  int FlattenFormField(int index);
  /// The same, after redrawing the field.
  int UpdateAndFlattenFormField(int index);
  /// Flattens every field, and removes the form.
  int FlattenAllFormFields(int options);
  /// The position of the field's widget among the annotations of its page.
  int GetFormFieldTabOrder(int index);
  /// Moves the widget to such a position.
  int SetFormFieldTabOrder(int index, int order);
  /// The same position for a group too. With options 0, neighbouring widgets of one group count once; with 1 they do
  /// not.
  int GetFormFieldTabOrderEx(int index, int options);

  // ---- XFA forms (xfa_forms.cpp) ----

  // A field's name is a dotted path whose parts may have an index from 0: "form1.row[1].name". Changes to fields reach
  // the packets when the document is saved.

  /// A field's values, with vertical bars between them; for "getxfa:" and a packet's name, that packet.
  std::u16string GetXFAFormFieldValue(std::u16string_view xfa_field_name);
  /// Sets those values; for "setxfa:" and a packet's name, replaces that packet.
  int SetXFAFormFieldValue(std::u16string_view xfa_field_name, std::u16string_view new_value);
  /// Shows a border of that width, or hides the border for 0.
  int SetXFAFormFieldBorderWidth(std::u16string_view xfa_field_name, double border_width);
  /// Shows a border of that colour.
  int SetXFAFormFieldBorderColor(std::u16string_view xfa_field_name, double red, double green, double blue);
  /// 1 visible, 2 invisible, 3 hidden.
  int SetXFAFormFieldBorderPresence(std::u16string_view xfa_field_name, int new_presence);
  /// 1 not interactive, 2 open, 3 protected, 4 read-only.
  int SetXFAFormFieldAccess(std::u16string_view xfa_field_name, int new_access);
  /// The paths of the data, such as "form1/name", each followed by the delimiter.
  std::u16string GetXFAFormFieldNames(std::u16string_view delimiter);
  /// The number of those paths.
  int GetXFAFormFieldCount();
  /// One of them.
  std::u16string GetXFAFormFieldName(int index);
  /// Leaves a plain form: removes the XFA data, and the catalog's NeedsRendering, StructTreeRoot and Extensions.
  int RemoveXFAEntries(int options);
  /// All packets, one after another.
  std::string GetXFAToString(int options);
  /// Replaces all packets by one stream.
  int SetXFAFromString(std::string_view source, int options);

  // ---- Tables (tables.cpp) ----

  /// Makes a table for the selected document and returns its ID.
  int CreateTable(int row_count, int column_count);
  /// Inserts rows before a position and returns the new row count.
  int InsertTableRows(int table_id, int position, int new_row_count);
  /// The same for columns.
  int InsertTableColumns(int table_id, int position, int new_column_count);
  /// Adds rows at the end and returns the new row count.
  int AppendTableRows(int table_id, int new_row_count);
  /// The same for columns.
  int AppendTableColumns(int table_id, int new_column_count);
  /// With 1, hairlines of that colour replace all borders; 0 brings the borders back.
  int SetTableThinBorders(int table_id, int thin_borders, double red, double green, double blue);
  /// The same in CMYK.
  int SetTableThinBordersCMYK(int table_id, int thin_borders, double c, double m, double y, double k);
  /// Draws as many of the rows as fit into the height, and returns the height drawn. A last row of 0 is the table's.
  double DrawTableRows(int table_id, double left, double top, double height, int first_row, int last_row);
  /// The width of columns, which is 0 at first.
  int SetTableColumnWidth(int table_id, int first_column, int last_column, double new_width);
  /// A fixed height for rows, or 0 for the height of their content.
  int SetTableRowHeight(int table_id, int first_row, int last_row, double new_height);
  /// Joins a range into its top-left cell; a range of one cell undoes that.
  int MergeTableCells(int table_id, int first_row, int first_column, int last_row, int last_column);
  /// A cell's text, formatted as for DrawHTMLText.
  int SetTableCellContent(int table_id, int row_number, int column_number, std::u16string_view html_text);
  /// 0 to 2 top, 3 to 5 middle, 6 to 8 bottom; each left, centre, right.
  int SetTableCellAlignment(int table_id, int first_row, int first_column, int last_row, int last_column,
                            int new_cell_alignment);
  /// The cells' text colour; components outside 0 to 1 are refused.
  int SetTableCellTextColor(int table_id, int first_row, int first_column, int last_row, int last_column, double red,
                            double green, double blue);
  /// The same in CMYK.
  int SetTableCellTextColorCMYK(int table_id, int first_row, int first_column, int last_row, int last_column, double c,
                                double m, double y, double k);
  /// Their text size in points.
  int SetTableCellTextSize(int table_id, int first_row, int first_column, int last_row, int last_column,
                           double new_text_size);
  /// Their background.
  int SetTableCellBackgroundColor(int table_id, int first_row, int first_column, int last_row, int last_column,
                                  double red, double green, double blue);
  /// The same in CMYK.
  int SetTableCellBackgroundColorCMYK(int table_id, int first_row, int first_column, int last_row, int last_column,
                                      double c, double m, double y, double k);
  /// The colour of their borders: index 1 left, 2 top, 3 right, 4 bottom, 0 all.
  int SetTableCellBorderColor(int table_id, int first_row, int first_column, int last_row, int last_column,
                              int border_index, double red, double green, double blue);
  /// The same in CMYK.
  int SetTableCellBorderColorCMYK(int table_id, int first_row, int first_column, int last_row, int last_column,
                                  int border_index, double c, double m, double y, double k);
  /// The width of those borders.
  int SetTableCellBorderWidth(int table_id, int first_row, int first_column, int last_row, int last_column,
                              int border_index, double new_width);
  /// The distance from the cells' edges to their text.
  int SetTableCellPadding(int table_id, int first_row, int first_column, int last_row, int last_column,
                          int border_index, double new_padding);
  /// The colour of the borders around the table.
  int SetTableBorderColor(int table_id, int border_index, double red, double green, double blue);
  /// The same in CMYK.
  int SetTableBorderColorCMYK(int table_id, int border_index, double c, double m, double y, double k);
  /// Their width.
  int SetTableBorderWidth(int table_id, int border_index, double new_width);
  /// The last row that DrawTableRows has drawn.
  int GetTableLastDrawnRow(int table_id);
  /// The number of rows.
  int GetTableRowCount(int table_id);
  /// The number of columns.
  int GetTableColumnCount(int table_id);
  /// Tag 301: a cell's text.
  std::u16string GetTableCellStrProperty(int table_id, int row_number, int column_number, int tag);
  /// Tag 201 alignment, 202 and 203 row and column span, 204 to 209 the number of components of each colour.
  int GetTableCellIntProperty(int table_id, int row_number, int column_number, int tag);
  /// Tags 101 to 104 the box last drawn, 105 text size, 106 to 129 colours, 130 to 133 paddings, 134 to 137 borders.
  double GetTableCellDblProperty(int table_id, int row_number, int column_number, int tag);

 private:
  std::unique_ptr<FacadeState> state_;
};

/// The engine as the application names it.
class THalvikPDFLibrary1511 final : public TZaltoPDF {};

}  // namespace veldomark
