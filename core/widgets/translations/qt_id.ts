<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID">
<context>
    <name>CloseButton</name>
    <message>
        <source>Close Tab</source>
        <translation>Tutup Tab</translation>
    </message>
</context>
<context>
    <name>Print Device Input Slot</name>
    <message>
        <source>Automatic</source>
        <translation>Otomatis</translation>
    </message>
</context>
<context>
    <name>Print Device Output Bin</name>
    <message>
        <source>Automatic</source>
        <translation>Otomatis</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Folder File</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Pintasan</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Tidak dikenal</translation>
    </message>
</context>
<context>
    <name>QAbstractSocket</name>
    <message>
        <source>Connection refused</source>
        <translation>Sambungan ditolak</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Waktu tunggu sambungan habis</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Nama server tidak ditemukan</translation>
    </message>
    <message>
        <source>Network unreachable</source>
        <translation>Jaringan tidak dapat dijangkau</translation>
    </message>
    <message>
        <source>Operation on socket is not supported</source>
        <translation>Operasi pada soket tidak didukung</translation>
    </message>
    <message>
        <source>Socket is not connected</source>
        <translation>Soket tidak tersambung</translation>
    </message>
    <message>
        <source>Socket operation timed out</source>
        <translation>Waktu tunggu operasi soket habis</translation>
    </message>
    <message>
        <source>Trying to connect while connection is in progress</source>
        <translation>Sambungan baru dicoba saat sambungan lain sedang dibuat</translation>
    </message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message>
        <source>&amp;Select All</source>
        <translation>Pilih &amp;Semua</translation>
    </message>
    <message>
        <source>&amp;Step up</source>
        <translation>&amp;Naikkan</translation>
    </message>
    <message>
        <source>Step &amp;down</source>
        <translation>&amp;Turunkan</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Arguments:</source>
        <translation>Argumen:</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Menampilkan bantuan beserta opsi khusus Qt.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Menampilkan bantuan opsi baris perintah.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Menampilkan informasi versi.</translation>
    </message>
    <message>
        <source>Missing value after '%1'.</source>
        <translation>Nilai setelah '%1' tidak ada.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opsi:</translation>
    </message>
    <message>
        <source>Unexpected value after '%1'.</source>
        <translation>Nilai setelah '%1' tidak diharapkan.</translation>
    </message>
    <message>
        <source>Unknown option '%1'.</source>
        <translation>Opsi '%1' tidak dikenal.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Opsi tidak dikenal: %1.</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Pemakaian: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opsi]</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Banner Pages</source>
        <translation>Halaman Sampul</translation>
    </message>
    <message>
        <source>Billing information:</source>
        <translation>Informasi tagihan:</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>Rahasia Terbatas</translation>
    </message>
    <message>
        <source>Confidential</source>
        <translation>Rahasia</translation>
    </message>
    <message>
        <source>Day (06:00 to 17:59)</source>
        <translation>Siang (06:00 sampai 17:59)</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Akhir:</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>Tahan Tanpa Batas</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Pekerjaan</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Kendali Pekerjaan</translation>
    </message>
    <message>
        <source>Job priority:</source>
        <translation>Prioritas pekerjaan:</translation>
    </message>
    <message>
        <source>Night (18:00 to 05:59)</source>
        <translation>Malam (18:00 sampai 05:59)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Tidak ada</translation>
    </message>
    <message>
        <source>Print Immediately</source>
        <translation>Cetak Segera</translation>
    </message>
    <message>
        <source>Scheduled printing:</source>
        <translation>Jadwal cetak:</translation>
    </message>
    <message>
        <source>Second Shift (16:00 to 23:59)</source>
        <translation>Sif Kedua (16:00 sampai 23:59)</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Rahasia</translation>
    </message>
    <message>
        <source>Specific Time</source>
        <translation>Waktu Tertentu</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Biasa</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Awal:</translation>
    </message>
    <message>
        <source>Third Shift (00:00 to 07:59)</source>
        <translation>Sif Ketiga (00:00 sampai 07:59)</translation>
    </message>
    <message>
        <source>Top Secret</source>
        <translation>Sangat Rahasia</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <translation>Tidak Rahasia</translation>
    </message>
    <message>
        <source>Weekend (Saturday to Sunday)</source>
        <translation>Akhir Pekan (Sabtu sampai Minggu)</translation>
    </message>
</context>
<context>
    <name>QCupsPrinterSupport</name>
    <message>
        <source>Authentication Needed</source>
        <translation>Perlu Autentikasi</translation>
    </message>
    <message>
        <source>Authentication needed to use %1 on %2.</source>
        <translation>Perlu autentikasi untuk memakai %1 di %2.</translation>
    </message>
    <message>
        <source>Authentication needed to use %1.</source>
        <translation>Perlu autentikasi untuk memakai %1.</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Kata sandi:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nama pengguna:</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QFile</name>
    <message>
        <source>Cannot create %1 for output: %2</source>
        <translation>%1 tidak dapat dibuat untuk ditulis: %2</translation>
    </message>
    <message>
        <source>Cannot open %1 for input</source>
        <translation>%1 tidak dapat dibuka untuk dibaca</translation>
    </message>
    <message>
        <source>Cannot open destination file: %1</source>
        <translation>File tujuan tidak dapat dibuka: %1</translation>
    </message>
    <message>
        <source>Cannot open for output: %1</source>
        <translation>Tidak dapat dibuka untuk ditulis: %1</translation>
    </message>
    <message>
        <source>Cannot remove source file</source>
        <translation>File sumber tidak dapat dihapus</translation>
    </message>
    <message>
        <source>Destination file exists</source>
        <translation>File tujuan sudah ada</translation>
    </message>
    <message>
        <source>Destination file is the same file.</source>
        <translation>File tujuan adalah file yang sama.</translation>
    </message>
    <message>
        <source>Error while renaming: %1</source>
        <translation>Kesalahan saat mengganti nama: %1</translation>
    </message>
    <message>
        <source>Failure to write block: %1</source>
        <translation>Blok gagal ditulis: %1</translation>
    </message>
    <message>
        <source>Source file does not exist.</source>
        <translation>File sumber tidak ada.</translation>
    </message>
    <message>
        <source>Unable to restore from %1: %2</source>
        <translation>Tidak dapat memulihkan dari %1: %2</translation>
    </message>
    <message>
        <source>Will not rename sequential file using block copy</source>
        <translation>File berurutan tidak diganti namanya dengan menyalin blok</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Folder tidak ditemukan.
Periksa kembali nama folder yang diberikan.</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
File tidak ditemukan.
Periksa kembali nama file yang diberikan.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>File %1 sudah ada.
Ganti file tersebut?</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Pilih</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Hapus</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>Folder &amp;Baru</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Buka</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Ganti Nama</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Simpan</translation>
    </message>
    <message>
        <source>'%1' is write protected.
Do you want to delete it anyway?</source>
        <translation>'%1' dilindungi dari penulisan.
Tetap hapus?</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Semua File (*)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Semua file (*)</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+Left</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+Right</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation>Alt+Up</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translation>Yakin hapus '%1'?</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Ganti ke tampilan rinci</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Ganti ke tampilan daftar</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Folder tidak dapat dihapus.</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Buat Folder Baru</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Buat Folder Baru</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Tampilan Rinci</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nama file:</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Jenis file:</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Cari Folder</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Ke folder induk</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Tampilan Daftar</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Daftar tempat dan penanda</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Lihat di:</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Folder Baru</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Folder Induk</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Tempat Terakhir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Simpan Sebagai</translation>
    </message>
    <message>
        <source>Show </source>
        <translation>Tampilkan </translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Tampilkan file &amp;tersembunyi</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Panel samping</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Komputer</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Tanggal Diubah</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Jenis</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Komputer Saya</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Jenis</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Batal</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Tutup</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Simpan</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Tutup tanpa Menyimpan</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation>kesalahan tidak dikenal</translation>
    </message>
    <message>
        <source>file to open is a directory</source>
        <translation>nama tersebut adalah folder</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Salin</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Tempel</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ulangi</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Batalkan</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Potong</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
</context>
<context>
    <name>QMYSQLDriver</name>
    <message>
        <source>Unable to allocate a MYSQL object</source>
        <translation>Sambungan MySQL tidak dapat disiapkan</translation>
    </message>
    <message>
        <source>Unable to begin transaction</source>
        <translation>Transaksi tidak dapat dimulai</translation>
    </message>
    <message>
        <source>Unable to commit transaction</source>
        <translation>Transaksi tidak dapat disimpan</translation>
    </message>
    <message>
        <source>Unable to connect</source>
        <translation>Tidak dapat tersambung ke server</translation>
    </message>
    <message>
        <source>Unable to open database '%1'</source>
        <translation>Database '%1' tidak dapat dibuka</translation>
    </message>
    <message>
        <source>Unable to rollback transaction</source>
        <translation>Transaksi tidak dapat dibatalkan</translation>
    </message>
</context>
<context>
    <name>QMYSQLResult</name>
    <message>
        <source>Unable to bind outvalues</source>
        <translation>Nilai keluaran tidak dapat diikat</translation>
    </message>
    <message>
        <source>Unable to bind value</source>
        <translation>Nilai tidak dapat diisikan</translation>
    </message>
    <message>
        <source>Unable to execute next query</source>
        <translation>Perintah berikutnya tidak dapat dijalankan</translation>
    </message>
    <message>
        <source>Unable to execute query</source>
        <translation>Perintah tidak dapat dijalankan</translation>
    </message>
    <message>
        <source>Unable to execute statement</source>
        <translation>Perintah tidak dapat dijalankan</translation>
    </message>
    <message>
        <source>Unable to fetch data</source>
        <translation>Data tidak dapat dibaca</translation>
    </message>
    <message>
        <source>Unable to prepare statement</source>
        <translation>Perintah tidak dapat disiapkan</translation>
    </message>
    <message>
        <source>Unable to reset statement</source>
        <translation>Perintah tidak dapat diulang dari awal</translation>
    </message>
    <message>
        <source>Unable to store next result</source>
        <translation>Hasil berikutnya tidak dapat diambil</translation>
    </message>
    <message>
        <source>Unable to store result</source>
        <translation>Hasil tidak dapat diambil</translation>
    </message>
    <message>
        <source>Unable to store statement results</source>
        <translation>Hasil perintah tidak dapat diambil</translation>
    </message>
</context>
<context>
    <name>QMdiSubWindow</name>
    <message>
        <source>%1 - [%2]</source>
        <translation>%1 - [%2]</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Tutup</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>Pin&amp;dahkan</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Pulihkan</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Ukuran</translation>
    </message>
    <message>
        <source>- [%1]</source>
        <translation>- [%1]</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Bantuan</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ksimalkan</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maksimalkan</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimalkan</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimalkan</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Pulihkan</translation>
    </message>
    <message>
        <source>Restore Down</source>
        <translation>Pulihkan Ukuran</translation>
    </message>
    <message>
        <source>Shade</source>
        <translation>Gulung</translation>
    </message>
    <message>
        <source>Stay on &amp;Top</source>
        <translation>Selalu di &amp;Atas</translation>
    </message>
    <message>
        <source>Unshade</source>
        <translation>Bentangkan</translation>
    </message>
</context>
<context>
    <name>QNativeSocketEngine</name>
    <message>
        <source>Another socket is already listening on the same port</source>
        <translation>Soket lain sudah menunggu sambungan di port yang sama</translation>
    </message>
    <message>
        <source>Attempt to use IPv6 socket on a platform with no IPv6 support</source>
        <translation>Soket IPv6 dipakai pada sistem yang tidak mendukung IPv6</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Sambungan ditolak</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Waktu tunggu sambungan habis</translation>
    </message>
    <message>
        <source>Datagram was too large to send</source>
        <translation>Datagram terlalu besar untuk dikirim</translation>
    </message>
    <message>
        <source>Host unreachable</source>
        <translation>Server tidak dapat dijangkau</translation>
    </message>
    <message>
        <source>Invalid socket descriptor</source>
        <translation>Deskriptor soket tidak sah</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>Kesalahan jaringan</translation>
    </message>
    <message>
        <source>Network operation timed out</source>
        <translation>Waktu tunggu operasi jaringan habis</translation>
    </message>
    <message>
        <source>Network unreachable</source>
        <translation>Jaringan tidak dapat dijangkau</translation>
    </message>
    <message>
        <source>Operation on non-socket</source>
        <translation>Operasi pada sesuatu yang bukan soket</translation>
    </message>
    <message>
        <source>Out of resources</source>
        <translation>Sumber daya habis</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Izin ditolak</translation>
    </message>
    <message>
        <source>Protocol type not supported</source>
        <translation>Jenis protokol tidak didukung</translation>
    </message>
    <message>
        <source>Temporary error</source>
        <translation>Kesalahan sementara</translation>
    </message>
    <message>
        <source>The address is not available</source>
        <translation>Alamat tidak tersedia</translation>
    </message>
    <message>
        <source>The address is protected</source>
        <translation>Alamat dilindungi</translation>
    </message>
    <message>
        <source>The bound address is already in use</source>
        <translation>Alamat yang diminta sudah dipakai</translation>
    </message>
    <message>
        <source>The proxy type is invalid for this operation</source>
        <translation>Jenis proxy tidak sah untuk operasi ini</translation>
    </message>
    <message>
        <source>The remote host closed the connection</source>
        <translation>Server menutup sambungan</translation>
    </message>
    <message>
        <source>Unable to initialize broadcast socket</source>
        <translation>Soket siaran tidak dapat disiapkan</translation>
    </message>
    <message>
        <source>Unable to initialize non-blocking socket</source>
        <translation>Soket non-blocking tidak dapat disiapkan</translation>
    </message>
    <message>
        <source>Unable to receive a message</source>
        <translation>Pesan tidak dapat diterima</translation>
    </message>
    <message>
        <source>Unable to send a message</source>
        <translation>Pesan tidak dapat dikirim</translation>
    </message>
    <message>
        <source>Unable to write</source>
        <translation>Tidak dapat menulis</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Kesalahan tidak dikenal</translation>
    </message>
    <message>
        <source>Unsupported socket operation</source>
        <translation>Operasi soket tidak didukung</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Cicero (CC)</source>
        <translation>Cicero (CC)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Ukuran Sendiri</translation>
    </message>
    <message>
        <source>DD</source>
        <translation>DD</translation>
    </message>
    <message>
        <source>Didot (DD)</source>
        <translation>Didot (DD)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulir</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Tinggi:</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Inci (in)</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Mendatar</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>Milimeter (mm)</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientasi</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Tata Letak Halaman</translation>
    </message>
    <message>
        <source>Page order:</source>
        <translation>Urutan halaman:</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Ukuran kertas:</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>Halaman per lembar:</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Kertas</translation>
    </message>
    <message>
        <source>Paper source:</source>
        <translation>Sumber kertas:</translation>
    </message>
    <message>
        <source>Pica (P̸)</source>
        <translation>Pica (P̸)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Poin (pt)</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Tegak</translation>
    </message>
    <message>
        <source>P̸</source>
        <translation>P̸</translation>
    </message>
    <message>
        <source>Reverse landscape</source>
        <translation>Mendatar terbalik</translation>
    </message>
    <message>
        <source>Reverse portrait</source>
        <translation>Tegak terbalik</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Lebar:</translation>
    </message>
    <message>
        <source>bottom margin</source>
        <translation>margin bawah</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>left margin</source>
        <translation>margin kiri</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>right margin</source>
        <translation>margin kanan</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>margin atas</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Tidak</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ya</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Hentikan</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Terapkan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Buang</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Bantuan</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Abaikan</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>T&amp;idak untuk Semua</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Atur Ulang</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Kembalikan Bawaan</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Coba Lagi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Simpan Semua</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ya untuk &amp;Semua</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation>File %1 sudah ada.
Timpa file tersebut?</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>%1 tidak mengikuti penulisan yang benar. Gunakan ',' untuk memisahkan rentang dan halaman, '-' untuk menentukan rentang, dan pastikan rentang tidak saling tumpang tindih.</translation>
    </message>
    <message>
        <source>%1 is a directory.
Please choose a different file name.</source>
        <translation>%1 adalah folder.
Pilih nama file yang lain.</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Opsi &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Opsi &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Cetak</translation>
    </message>
    <message>
        <source>1 (1x1)</source>
        <translation>1 (1x1)</translation>
    </message>
    <message>
        <source>16 (4x4)</source>
        <translation>16 (4x4)</translation>
    </message>
    <message>
        <source>2 (2x1)</source>
        <translation>2 (2x1)</translation>
    </message>
    <message>
        <source>4 (2x2)</source>
        <translation>4 (2x2)</translation>
    </message>
    <message>
        <source>6 (2x3)</source>
        <translation>6 (2x3)</translation>
    </message>
    <message>
        <source>9 (3x3)</source>
        <translation>9 (3x3)</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Semua Halaman</translation>
    </message>
    <message>
        <source>Bottom to Top, Left to Right</source>
        <translation>Bawah ke Atas, Kiri ke Kanan</translation>
    </message>
    <message>
        <source>Bottom to Top, Right to Left</source>
        <translation>Bawah ke Atas, Kanan ke Kiri</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>Pengaturan Bolak-balik Bertentangan</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>Halaman Genap</translation>
    </message>
    <message>
        <source>File %1 is not writable.
Please choose a different file name.</source>
        <translation>File %1 tidak dapat ditulis.
Pilih nama file yang lain.</translation>
    </message>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>Halaman Tidak Sah</translation>
    </message>
    <message>
        <source>Left to Right, Bottom to Top</source>
        <translation>Kiri ke Kanan, Bawah ke Atas</translation>
    </message>
    <message>
        <source>Left to Right, Top to Bottom</source>
        <translation>Kiri ke Kanan, Atas ke Bawah</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>File lokal</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Halaman Ganjil</translation>
    </message>
    <message>
        <source>Options 'Pages Per Sheet' and 'Page Set' cannot be used together.
Please turn one of those options off.</source>
        <translation>Opsi 'Halaman per lembar' dan 'Kumpulan halaman' tidak dapat dipakai bersama.
Matikan salah satunya.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Cetak</translation>
    </message>
    <message>
        <source>Print To File ...</source>
        <translation>Cetak ke File ...</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Cetak ke File (PDF)</translation>
    </message>
    <message>
        <source>Right to Left, Bottom to Top</source>
        <translation>Kanan ke Kiri, Bawah ke Atas</translation>
    </message>
    <message>
        <source>Right to Left, Top to Bottom</source>
        <translation>Kanan ke Kiri, Atas ke Bawah</translation>
    </message>
    <message>
        <source>The 'From' value cannot be greater than the 'To' value.</source>
        <translation>Nilai 'Dari' tidak boleh lebih besar dari nilai 'Sampai'.</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>Ada pengaturan bolak-balik yang bertentangan. Perbaiki?</translation>
    </message>
    <message>
        <source>Top to Bottom, Left to Right</source>
        <translation>Atas ke Bawah, Kiri ke Kanan</translation>
    </message>
    <message>
        <source>Top to Bottom, Right to Left</source>
        <translation>Atas ke Bawah, Kanan ke Kiri</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>Tulis file PDF</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Advanced Option Conflicts</source>
        <translation>Opsi Lanjutan Bertentangan</translation>
    </message>
    <message>
        <source>Job Options</source>
        <translation>Opsi Pekerjaan</translation>
    </message>
    <message>
        <source>Page Setup Conflicts</source>
        <translation>Pengaturan Halaman Bertentangan</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Properti Printer</translation>
    </message>
    <message>
        <source>There are conflicts in page setup options. Do you want to fix them?</source>
        <translation>Ada opsi pengaturan halaman yang bertentangan. Perbaiki?</translation>
    </message>
    <message>
        <source>There are conflicts in some advanced options. Do you want to fix them?</source>
        <translation>Ada opsi lanjutan yang bertentangan. Perbaiki?</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Advanced</source>
        <translation>Lanjutan</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulir</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Halaman</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Ada opsi yang bertentangan. Perbaiki dulu.</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Collate</source>
        <translation>Susun per rangkap</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Berwarna</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Mode Warna</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Salinan</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Jumlah salinan:</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>Halaman Ini</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>Cetak Bolak-balik</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulir</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Skala Abu-abu</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Jilid sisi panjang</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Mati</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opsi</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Pengaturan Keluaran</translation>
    </message>
    <message>
        <source>Page Set:</source>
        <translation>Kumpulan halaman:</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Halaman</translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation>Halaman dari</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Cetak semua</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Rentang cetak</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Terbalik</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Pilihan</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Jilid sisi pendek</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Tulis halaman atau rentang yang dipisahkan koma. Rentang ditulis dengan dua angka yang dipisahkan tanda hubung. Misalnya: 3,5-7,9 mencetak halaman 3, 5, 6, 7 dan 9.</translation>
    </message>
    <message>
        <source>to</source>
        <translation>sampai</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nama:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formulir</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Lokasi:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>&amp;File keluaran:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>P&amp;roperti</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratinjau</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Jenis:</translation>
    </message>
</context>
<context>
    <name>QProcess</name>
    <message>
        <source>Could not open input redirection for reading</source>
        <translation>Masukan yang dialihkan tidak dapat dibuka untuk dibaca</translation>
    </message>
    <message>
        <source>Error reading from process</source>
        <translation>Kesalahan saat membaca dari proses</translation>
    </message>
    <message>
        <source>Error writing to process</source>
        <translation>Kesalahan saat menulis ke proses</translation>
    </message>
    <message>
        <source>No program defined</source>
        <translation>Program belum ditentukan</translation>
    </message>
    <message>
        <source>Process crashed</source>
        <translation>Proses berhenti mendadak</translation>
    </message>
    <message>
        <source>Process failed to start</source>
        <translation>Proses gagal dijalankan</translation>
    </message>
    <message>
        <source>Process operation timed out</source>
        <translation>Waktu tunggu proses habis</translation>
    </message>
    <message>
        <source>Resource error (fork failure): %1</source>
        <translation>Sumber daya tidak cukup (fork gagal): %1</translation>
    </message>
</context>
<context>
    <name>QSQLiteDriver</name>
    <message>
        <source>Error closing database</source>
        <translation>Database tidak dapat ditutup</translation>
    </message>
    <message>
        <source>Error opening database</source>
        <translation>Database tidak dapat dibuka</translation>
    </message>
    <message>
        <source>Unable to begin transaction</source>
        <translation>Transaksi tidak dapat dimulai</translation>
    </message>
    <message>
        <source>Unable to commit transaction</source>
        <translation>Transaksi tidak dapat disimpan</translation>
    </message>
    <message>
        <source>Unable to rollback transaction</source>
        <translation>Transaksi tidak dapat dibatalkan</translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>No query</source>
        <translation>Tidak ada perintah</translation>
    </message>
    <message>
        <source>Parameter count mismatch</source>
        <translation>Jumlah parameter tidak cocok</translation>
    </message>
    <message>
        <source>Unable to bind parameters</source>
        <translation>Parameter tidak dapat diisikan</translation>
    </message>
    <message>
        <source>Unable to execute multiple statements at a time</source>
        <translation>Beberapa perintah tidak dapat dijalankan sekaligus</translation>
    </message>
    <message>
        <source>Unable to execute statement</source>
        <translation>Perintah tidak dapat dijalankan</translation>
    </message>
    <message>
        <source>Unable to fetch row</source>
        <translation>Baris tidak dapat dibaca</translation>
    </message>
    <message>
        <source>Unable to reset statement</source>
        <translation>Perintah tidak dapat diulang dari awal</translation>
    </message>
</context>
<context>
    <name>QSaveFile</name>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation>file %1 yang sudah ada tidak dapat ditulis</translation>
    </message>
    <message>
        <source>Filename refers to a directory</source>
        <translation>nama tersebut adalah folder</translation>
    </message>
    <message>
        <source>QSaveFile cannot open '%1' without direct write fallback enabled.</source>
        <translation>'%1' tidak dapat dibuka tanpa penulisan langsung.</translation>
    </message>
    <message>
        <source>Writing canceled by application</source>
        <translation>penulisan dibatalkan oleh program</translation>
    </message>
</context>
<context>
    <name>QScrollBar</name>
    <message>
        <source>Bottom</source>
        <translation>Paling Bawah</translation>
    </message>
    <message>
        <source>Left edge</source>
        <translation>Tepi Kiri</translation>
    </message>
    <message>
        <source>Page down</source>
        <translation>Satu Halaman ke Bawah</translation>
    </message>
    <message>
        <source>Page left</source>
        <translation>Satu Halaman ke Kiri</translation>
    </message>
    <message>
        <source>Page right</source>
        <translation>Satu Halaman ke Kanan</translation>
    </message>
    <message>
        <source>Page up</source>
        <translation>Satu Halaman ke Atas</translation>
    </message>
    <message>
        <source>Right edge</source>
        <translation>Tepi Kanan</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Gulir ke Bawah</translation>
    </message>
    <message>
        <source>Scroll here</source>
        <translation>Gulir ke Sini</translation>
    </message>
    <message>
        <source>Scroll left</source>
        <translation>Gulir ke Kiri</translation>
    </message>
    <message>
        <source>Scroll right</source>
        <translation>Gulir ke Kanan</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translation>Gulir ke Atas</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Paling Atas</translation>
    </message>
</context>
<context>
    <name>QSslSocket</name>
    <message>
        <source>Access denied</source>
        <translation>Akses ditolak</translation>
    </message>
    <message>
        <source>Attempted to use an unsupported protocol.</source>
        <translation>Protokol yang dipakai tidak didukung.</translation>
    </message>
    <message>
        <source>Error creating SSL context (%1)</source>
        <translation>Konteks SSL tidak dapat dibuat (%1)</translation>
    </message>
    <message>
        <source>Error creating SSL session, %1</source>
        <translation>Sesi SSL tidak dapat dibuat, %1</translation>
    </message>
    <message>
        <source>Error creating SSL session: %1</source>
        <translation>Sesi SSL tidak dapat dibuat: %1</translation>
    </message>
    <message>
        <source>Error during SSL handshake: %1</source>
        <translation>Kesalahan saat jabat tangan SSL: %1</translation>
    </message>
    <message>
        <source>Error while reading: %1</source>
        <translation>Kesalahan saat membaca: %1</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Kesalahan internal</translation>
    </message>
    <message>
        <source>Invalid or empty cipher list (%1)</source>
        <translation>Daftar cipher kosong atau tidak sah (%1)</translation>
    </message>
    <message>
        <source>No certificates could be verified</source>
        <translation>Tidak ada sertifikat yang dapat diverifikasi</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Tidak ada kesalahan</translation>
    </message>
    <message>
        <source>One of the CA certificates is invalid</source>
        <translation>Salah satu sertifikat CA tidak sah</translation>
    </message>
    <message>
        <source>TLS certificate unexpectedly changed during renegotiation!</source>
        <translation>Sertifikat TLS berubah saat negosiasi ulang!</translation>
    </message>
    <message>
        <source>TLS initialization failed</source>
        <translation>TLS gagal disiapkan</translation>
    </message>
    <message>
        <source>The TLS/SSL connection has been closed</source>
        <translation>Sambungan TLS/SSL sudah ditutup</translation>
    </message>
    <message>
        <source>The basicConstraints path length parameter has been exceeded</source>
        <translation>Rantai sertifikat lebih panjang dari batas basicConstraints</translation>
    </message>
    <message>
        <source>The certificate has expired</source>
        <translation>Masa berlaku sertifikat sudah habis</translation>
    </message>
    <message>
        <source>The certificate is not yet valid</source>
        <translation>Sertifikat belum berlaku</translation>
    </message>
    <message>
        <source>The certificate is self-signed, and untrusted</source>
        <translation>Sertifikat ditandatangani sendiri dan tidak dipercaya</translation>
    </message>
    <message>
        <source>The certificate signature could not be decrypted</source>
        <translation>Tanda tangan sertifikat tidak dapat didekripsi</translation>
    </message>
    <message>
        <source>The certificate's notAfter field contains an invalid time</source>
        <translation>Kolom notAfter sertifikat berisi waktu yang tidak sah</translation>
    </message>
    <message>
        <source>The certificate's notBefore field contains an invalid time</source>
        <translation>Kolom notBefore sertifikat berisi waktu yang tidak sah</translation>
    </message>
    <message>
        <source>The current candidate issuer certificate was rejected because its issuer name and serial number was present and did not match the authority key identifier of the current certificate</source>
        <translation>Calon sertifikat penerbit ditolak karena nama penerbit dan nomor serinya tidak cocok dengan pengenal kunci otoritas sertifikat ini</translation>
    </message>
    <message>
        <source>The current candidate issuer certificate was rejected because its subject name did not match the issuer name of the current certificate</source>
        <translation>Calon sertifikat penerbit ditolak karena nama subjeknya tidak cocok dengan nama penerbit sertifikat ini</translation>
    </message>
    <message>
        <source>The host name did not match any of the valid hosts for this certificate</source>
        <translation>Nama server tidak cocok dengan nama mana pun yang sah untuk sertifikat ini</translation>
    </message>
    <message>
        <source>The issuer certificate could not be found</source>
        <translation>Sertifikat penerbit tidak ditemukan</translation>
    </message>
    <message>
        <source>The issuer certificate of a locally looked up certificate could not be found</source>
        <translation>Sertifikat penerbit dari sertifikat yang dicari di komputer ini tidak ditemukan</translation>
    </message>
    <message>
        <source>The peer certificate is blacklisted</source>
        <translation>Sertifikat server masuk daftar hitam</translation>
    </message>
    <message>
        <source>The peer did not present any certificate</source>
        <translation>Server tidak menunjukkan sertifikat apa pun</translation>
    </message>
    <message>
        <source>The public key in the certificate could not be read</source>
        <translation>Kunci publik dalam sertifikat tidak dapat dibaca</translation>
    </message>
    <message>
        <source>The root CA certificate is marked to reject the specified purpose</source>
        <translation>Sertifikat CA akar ditandai menolak keperluan ini</translation>
    </message>
    <message>
        <source>The root CA certificate is not trusted for this purpose</source>
        <translation>Sertifikat CA akar tidak dipercaya untuk keperluan ini</translation>
    </message>
    <message>
        <source>The root certificate of the certificate chain is self-signed, and untrusted</source>
        <translation>Sertifikat akar dari rantai sertifikat ditandatangani sendiri dan tidak dipercaya</translation>
    </message>
    <message>
        <source>The signature of the certificate is invalid</source>
        <translation>Tanda tangan sertifikat tidak sah</translation>
    </message>
    <message>
        <source>The supplied certificate is unsuitable for this purpose</source>
        <translation>Sertifikat yang diberikan tidak cocok untuk keperluan ini</translation>
    </message>
    <message>
        <source>Unable to decrypt data: %1</source>
        <translation>Data tidak dapat didekripsi: %1</translation>
    </message>
    <message>
        <source>Unable to init SSL Context: %1</source>
        <translation>Konteks SSL tidak dapat disiapkan: %1</translation>
    </message>
    <message>
        <source>Unable to write data: %1</source>
        <translation>Data tidak dapat ditulis: %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Kesalahan tidak dikenal</translation>
    </message>
</context>
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Left</source>
        <translation>Geser ke Kiri</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Geser ke Kanan</translation>
    </message>
</context>
<context>
    <name>QUnicodeControlCharacterMenu</name>
    <message>
        <source>FSI First strong isolate</source>
        <translation>FSI Isolasi kuat pertama</translation>
    </message>
    <message>
        <source>Insert Unicode control character</source>
        <translation>Sisipkan karakter kendali Unicode</translation>
    </message>
    <message>
        <source>LRE Start of left-to-right embedding</source>
        <translation>LRE Awal penyisipan kiri-ke-kanan</translation>
    </message>
    <message>
        <source>LRI Left-to-right isolate</source>
        <translation>LRI Isolasi kiri-ke-kanan</translation>
    </message>
    <message>
        <source>LRM Left-to-right mark</source>
        <translation>LRM Tanda kiri-ke-kanan</translation>
    </message>
    <message>
        <source>LRO Start of left-to-right override</source>
        <translation>LRO Awal penimpaan kiri-ke-kanan</translation>
    </message>
    <message>
        <source>PDF Pop directional formatting</source>
        <translation>PDF Akhiri format arah</translation>
    </message>
    <message>
        <source>PDI Pop directional isolate</source>
        <translation>PDI Akhiri isolasi arah</translation>
    </message>
    <message>
        <source>RLE Start of right-to-left embedding</source>
        <translation>RLE Awal penyisipan kanan-ke-kiri</translation>
    </message>
    <message>
        <source>RLI Right-to-left isolate</source>
        <translation>RLI Isolasi kanan-ke-kiri</translation>
    </message>
    <message>
        <source>RLM Right-to-left mark</source>
        <translation>RLM Tanda kanan-ke-kiri</translation>
    </message>
    <message>
        <source>RLO Start of right-to-left override</source>
        <translation>RLO Awal penimpaan kanan-ke-kiri</translation>
    </message>
    <message>
        <source>ZWJ Zero width joiner</source>
        <translation>ZWJ Penyambung lebar nol</translation>
    </message>
    <message>
        <source>ZWNJ Zero width non-joiner</source>
        <translation>ZWNJ Pemisah lebar nol</translation>
    </message>
    <message>
        <source>ZWSP Zero width space</source>
        <translation>ZWSP Spasi lebar nol</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Salin</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Tempel</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ulangi</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Batalkan</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Salin Alamat &amp;Tautan</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Potong</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
</context>
<context>
    <name>QXmlStream</name>
    <message>
        <source>%1 is an invalid PUBLIC identifier.</source>
        <translation>%1 bukan pengenal PUBLIC yang sah.</translation>
    </message>
    <message>
        <source>%1 is an invalid encoding name.</source>
        <translation>%1 bukan nama pengodean yang sah.</translation>
    </message>
    <message>
        <source>%1 is an invalid processing instruction name.</source>
        <translation>%1 bukan nama instruksi pemrosesan yang sah.</translation>
    </message>
    <message>
        <source>%1 or '%2'</source>
        <translation>%1 atau '%2'</translation>
    </message>
    <message>
        <source>%1, '%2'</source>
        <translation>%1, '%2'</translation>
    </message>
    <message>
        <source>%1, or '%2'</source>
        <translation>%1, atau '%2'</translation>
    </message>
    <message>
        <source>'%1'</source>
        <translation>'%1'</translation>
    </message>
    <message>
        <source>Attribute '%1' redefined.</source>
        <translation>Atribut '%1' ditulis lebih dari sekali.</translation>
    </message>
    <message>
        <source>Encoding %1 is unsupported</source>
        <translation>Pengodean %1 tidak didukung</translation>
    </message>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translation>Ada isi yang pengodeannya salah.</translation>
    </message>
    <message>
        <source>Entity '%1' not declared.</source>
        <translation>Entitas '%1' tidak dideklarasikan.</translation>
    </message>
    <message>
        <source>Entity expands to more characters than the entity expansion limit.</source>
        <translation>Entitas berkembang melebihi batas jumlah karakter.</translation>
    </message>
    <message>
        <source>Expected </source>
        <translation>Seharusnya </translation>
    </message>
    <message>
        <source>Expected %1, but got '%2'.</source>
        <translation>Seharusnya %1, tetapi yang ada '%2'.</translation>
    </message>
    <message>
        <source>Expected character data.</source>
        <translation>Seharusnya data karakter.</translation>
    </message>
    <message>
        <source>Extra content at end of document.</source>
        <translation>Ada isi berlebih di akhir dokumen.</translation>
    </message>
    <message>
        <source>Illegal namespace declaration.</source>
        <translation>Deklarasi namespace tidak sah.</translation>
    </message>
    <message>
        <source>Invalid XML character.</source>
        <translation>Karakter XML tidak sah.</translation>
    </message>
    <message>
        <source>Invalid XML name.</source>
        <translation>Nama XML tidak sah.</translation>
    </message>
    <message>
        <source>Invalid XML version string.</source>
        <translation>Teks versi XML tidak sah.</translation>
    </message>
    <message>
        <source>Invalid attribute in XML declaration.</source>
        <translation>Atribut tidak sah dalam deklarasi XML.</translation>
    </message>
    <message>
        <source>Invalid character reference.</source>
        <translation>Rujukan karakter tidak sah.</translation>
    </message>
    <message>
        <source>Invalid document.</source>
        <translation>Dokumen tidak sah.</translation>
    </message>
    <message>
        <source>Invalid entity value.</source>
        <translation>Nilai entitas tidak sah.</translation>
    </message>
    <message>
        <source>Invalid processing instruction name.</source>
        <translation>Nama instruksi pemrosesan tidak sah.</translation>
    </message>
    <message>
        <source>NDATA in parameter entity declaration.</source>
        <translation>Ada NDATA dalam deklarasi entitas parameter.</translation>
    </message>
    <message>
        <source>Namespace prefix '%1' not declared</source>
        <translation>Awalan namespace '%1' tidak dideklarasikan</translation>
    </message>
    <message>
        <source>Opening and ending tag mismatch.</source>
        <translation>Tag pembuka dan tag penutup tidak cocok.</translation>
    </message>
    <message>
        <source>Premature end of document.</source>
        <translation>Dokumen berakhir sebelum lengkap.</translation>
    </message>
    <message>
        <source>Reference to external entity '%1' in attribute value.</source>
        <translation>Ada rujukan ke entitas luar '%1' dalam nilai atribut.</translation>
    </message>
    <message>
        <source>Reference to unparsed entity '%1'.</source>
        <translation>Ada rujukan ke entitas '%1' yang tidak diurai.</translation>
    </message>
    <message>
        <source>Self-referencing entity detected.</source>
        <translation>Ada entitas yang merujuk ke dirinya sendiri.</translation>
    </message>
    <message>
        <source>Sequence ']]&gt;' not allowed in content.</source>
        <translation>Urutan ']]&gt;' tidak boleh ada dalam isi.</translation>
    </message>
    <message>
        <source>Standalone accepts only yes or no.</source>
        <translation>Standalone hanya menerima yes atau no.</translation>
    </message>
    <message>
        <source>Start tag expected.</source>
        <translation>Seharusnya tag pembuka.</translation>
    </message>
    <message>
        <source>The standalone pseudo attribute must appear after the encoding.</source>
        <translation>Atribut semu standalone harus ditulis sesudah encoding.</translation>
    </message>
    <message>
        <source>Unexpected '%1'.</source>
        <translation>'%1' tidak semestinya ada di sini.</translation>
    </message>
    <message>
        <source>Unexpected character '%1' in public id literal.</source>
        <translation>Karakter '%1' tidak semestinya ada dalam public id.</translation>
    </message>
    <message>
        <source>Unsupported XML version.</source>
        <translation>Versi XML tidak didukung.</translation>
    </message>
    <message>
        <source>XML declaration not at start of document.</source>
        <translation>Deklarasi XML tidak berada di awal dokumen.</translation>
    </message>
</context>
</TS>
