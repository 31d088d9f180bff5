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

namespace veldomark {

class DeviceContext;
class FacadeState;
class Stream;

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

  /// Writes the whole document, with ModDate set to now. On failure an existing file stays as it was.
  int SaveToFile(std::u16string_view file_name);
  /// The bytes that SaveToFile would write; error 999 when there are none.
  std::string SaveToString();
  /// Writes those bytes at the stream's position.
  int SaveToStream(Stream& out_stream);
  /// Adds the changes to the end of an existing file (else error 411), which on failure stays as it was.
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

  // ---- Open action and document JavaScript (document_actions.cpp) ----

  // ---- Embedded files and document metadata (embedded_files.cpp) ----

  // ---- File-level operations (file_operations.cpp) ----

  // ---- Digital signing (signing.cpp) ----

  // ---- Direct access: files, saving and document data (direct_files.cpp) ----

  // ---- Direct access: pages (direct_pages.cpp) ----

  // ---- Direct access: text, images and rendering (direct_rendering.cpp) ----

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
  /// The decoded data of all the page's streams, with a blank between each two.
  std::string GetPageContentToString();
  /// Replaces all the page's streams by one.
  int SetPageContentFromString(std::string_view source);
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

  // ---- Measure and geospatial dictionaries (measures.cpp) ----

  // ---- Rendering (render_settings.cpp, rendering.cpp) ----

  /// 1 built in, 2 cairo, 3 the external renderer, 4 the outside page renderer; gives the ID. Another ID selects 1 and
  /// gives 0.
  int SelectRenderer(int renderer_id);
  /// The renderer as SelectRenderer numbers it.
  int SelectedRenderer();
  /// The external renderer's library; it is kept only when it loads.
  int SetKemRFileName(std::u16string_view file_name);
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
  /// 8 a line for each block.
  std::u16string GetPageText(int extract_options);
  /// The ID of a new list of the page's blocks (3) or words (4).
  int ExtractPageTextBlocks(int extract_options);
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
  /// The width of one of its characters.
  double GetTextBlockCharWidth(int text_block_list_id, int index, int char_index);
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

  // ---- Outlines (outlines.cpp) ----

  // ---- Destinations, actions and links (links.cpp) ----

  // ---- Graphics state and PostScript XObjects (graphics_state.cpp) ----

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
  /// Not embedded: 1 to 4 HeiseiKakuGo-W5, 5 to 8 HYGoThic-Medium, each regular, bold, bold italic, italic.
  int AddCJKFont(int cjk_font_id);
  /// Appends a Unicode font to a group, for DrawFontGroupText.
  int AddToUnicodeFontGroup(std::u16string_view font_group_name, int font_id);

  /// Lists the fonts of the loaded file, and returns the number of font dictionaries that were not in the list.
  int FindFonts();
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

  // ---- Text drawing (text_drawing.cpp) ----

  // ---- Colours, paths and shapes (shapes.cpp) ----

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

  // ---- Barcodes (barcodes.cpp) ----

  // ---- Annotations (annotations.cpp) ----

  // ---- Form fields (form_fields.cpp) ----

  // ---- Form-field appearance and actions (form_appearance.cpp) ----

  // ---- Form-field flattening and tab order (form_flattening.cpp) ----

  // ---- XFA forms (xfa_forms.cpp) ----

  // ---- Tables (tables.cpp) ----

 private:
  std::unique_ptr<FacadeState> state_;
};

/// The engine as the application names it.
class THalvikPDFLibrary1511 final : public TZaltoPDF {};

}  // namespace veldomark
