-- Velkora database schema.
--
-- The program builds a new Velkora.mdb (and the report file RPT_Velkora.mdb,
-- which holds only Tbl_Planned) from this file, and re-creates its work tables
-- from the definitions below, so that a work table never loses its declared
-- types and collation the way CREATE TABLE ... AS SELECT would.
--
-- Column order matters: several grids bind SELECT * and lay columns out by
-- position. Text columns use VELKORA_CI so that comparisons, grouping and
-- sorting ignore case as the plant's users expect. Nothing here relies on
-- foreign keys or unique indexes: every cross-table upkeep is an explicit
-- statement of the window that performs it.

-- ---------------------------------------------------------------------------
-- Application shell
-- ---------------------------------------------------------------------------

-- @table Tbl_Register
-- Both dates must be real date-and-time values: Tempo is computed from their
-- difference at every close of the main window.
CREATE TABLE Tbl_Register (
    Date_Open DATETIME,
    Date_Close DATETIME,
    Tempo TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Certif_Proced_Manut
-- Procedure sheets. No key on purpose: rows are updated by rowid, found by
-- ID_Assegna_M or by the sheet code.
CREATE TABLE Tbl_Certif_Proced_Manut (
    ID_Assegna_M INTEGER,
    Scheda TEXT COLLATE VELKORA_CI NOT NULL,
    Data_Scheda DATE,
    Rev INTEGER,
    Data_Rev DATE
);

-- ---------------------------------------------------------------------------
-- Plant registry
-- ---------------------------------------------------------------------------

-- @table Tbl_Reparto
CREATE TABLE Tbl_Reparto (
    ID_Reparto INTEGER PRIMARY KEY AUTOINCREMENT,
    Reparto TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Macchina
-- The model searches show SELECT * by position: keep these eight in order.
-- Anno is text because the model window stores the year as typed.
CREATE TABLE Tbl_Macchina (
    ID_MODELLO INTEGER PRIMARY KEY AUTOINCREMENT,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    Stato TEXT COLLATE VELKORA_CI,
    ID_REPARTO INTEGER,
    REPARTO TEXT COLLATE VELKORA_CI,
    Anno TEXT COLLATE VELKORA_CI,
    Costruttore TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Numerazione
-- The unit number is text (lists sort it by VAL), so numbers like 12A fit.
CREATE TABLE Tbl_Numerazione (
    ID_NUM INTEGER PRIMARY KEY AUTOINCREMENT,
    Numerazione TEXT COLLATE VELKORA_CI,
    ID_MODELLO INTEGER
);

-- @table Tbl_Operatore
-- The staff grid reads SELECT * by position. Fine_Rapp holds the number 0
-- for a member who has not left, which a DATE column accepts as it is.
CREATE TABLE Tbl_Operatore (
    ID_OPERATORE INTEGER PRIMARY KEY AUTOINCREMENT,
    Operatore TEXT COLLATE VELKORA_CI,
    Qualifica TEXT COLLATE VELKORA_CI,
    Data_Nascita DATE,
    Tipo TEXT COLLATE VELKORA_CI,
    Inizio_Rapp DATE,
    Fine_Rapp DATE
);

-- ---------------------------------------------------------------------------
-- Servicing procedures and workload
-- ---------------------------------------------------------------------------

-- @table Tbl_Proc_General_Macc
-- Tempo_Minuti is never written by the program, only read by a print.
CREATE TABLE Tbl_Proc_General_Macc (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    ID_MODELLO INTEGER,
    Tempo_Minuti REAL
);

-- @table Tbl_Proc_General
CREATE TABLE Tbl_Proc_General (
    ID_Procedura INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_MODELLO INTEGER,
    Num INTEGER,
    Titolo TEXT COLLATE VELKORA_CI,
    Procedura TEXT COLLATE VELKORA_CI,
    Minuti REAL
);

-- @table Tbl_Velk_Tipo
-- Reference rows come with the database (see the data block below). The key
-- is assigned with them, so it is not an autoincrement counter.
CREATE TABLE Tbl_Velk_Tipo (
    ID_VELK_TIPO INTEGER PRIMARY KEY,
    Velk_Tipo TEXT COLLATE VELKORA_CI,
    Frequenza_Sett INTEGER,
    Koeff_Settimanale REAL
);

-- @table Tbl_Assegna_M
-- The weekly figures are stored rounded to two decimals by their writers.
CREATE TABLE Tbl_Assegna_M (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_MODELLO INTEGER,
    ID_VELK_TIPO INTEGER,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    Manutenzione_Tipo TEXT COLLATE VELKORA_CI,
    Tempo_Minuti INTEGER,
    Tempo_Ore TEXT COLLATE VELKORA_CI,
    Minuti_Sett REAL,
    Num_Macchine INTEGER,
    Tot_Minuti_Sett REAL,
    Tot_Ore_Sett TEXT COLLATE VELKORA_CI
);

-- @table Tbl_ProcedureM
-- Linked to its assignment by model and type, not by the assignment's key.
CREATE TABLE Tbl_ProcedureM (
    ID_Procedura INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_MODELLO INTEGER,
    ID_VELK_TIPO INTEGER,
    Num INTEGER,
    Titolo TEXT COLLATE VELKORA_CI,
    Procedura TEXT COLLATE VELKORA_CI,
    Minuti INTEGER
);

-- ---------------------------------------------------------------------------
-- Servicing schedule and weekly plan
-- ---------------------------------------------------------------------------

-- @table Tbl_Velkora
-- Exactly fourteen columns in this order: the schedule search binds
-- SELECT * to the schedule grid and formats it by position.
CREATE TABLE Tbl_Velkora (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_MODELLO INTEGER,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    ID_NUM INTEGER,
    Numerazione TEXT COLLATE VELKORA_CI,
    ID_VELK_TIPO INTEGER,
    Manutenzione_Tipo TEXT COLLATE VELKORA_CI,
    Frequenza_Sett REAL,
    Ultima DATE,
    Prossima DATE,
    Tempo_Minuti INTEGER,
    Operatore TEXT COLLATE VELKORA_CI,
    ID_OPERATORE INTEGER
);
-- The schedule is listed by next date at every load of the schedule window, and the
-- start-up warnings read what falls due by tomorrow: the next-date index carries the key
-- and every column the list shows, so the list is read from it in order without visiting
-- the table (the key keeps rows of one date in the table's order). Its names compare as
-- plain text, so that a tool without the program's collation can still write the table.
-- A unit's rows are read by unit when it is chosen, stopped or restarted, and by the shift
-- of stopped units at every load; the unit alone is the key, so that a unit's rows still
-- come in the table's order. Older databases receive these at start-up, which passes over
-- those that exist.
CREATE INDEX IF NOT EXISTS Idx_Velkora_Prossima ON Tbl_Velkora (Prossima, ID,
    Macchina COLLATE BINARY, Modello COLLATE BINARY, Numerazione COLLATE BINARY,
    Manutenzione_Tipo COLLATE BINARY, Ultima);
CREATE INDEX IF NOT EXISTS Idx_Velkora_Unit ON Tbl_Velkora (ID_NUM);

-- @table Tbl_Fermi_Macchina
-- One row per stopped unit and servicing type, no key. The two counters
-- start at 0 so that the first stop or restart can add to them.
CREATE TABLE Tbl_Fermi_Macchina (
    ID_NUM INTEGER,
    ID_VELK_TIPO INTEGER,
    Ferma_Dal DATE,
    Giorni_Stop INTEGER,
    TOT_Giorni_Stop INTEGER DEFAULT 0,
    Numero_Stop INTEGER DEFAULT 0
);
-- A unit's stop rows are read and rewritten by unit at every load of the schedule window
-- and whenever a servicing is done; the unit alone is the key, so that they still come in
-- the table's order, the first of them being the one a row choice shows. Given to older
-- databases at start-up.
CREATE INDEX IF NOT EXISTS Idx_Fermi_Unit ON Tbl_Fermi_Macchina (ID_NUM);

-- @table Tbl_Planned
-- The weekly plan, one row per unit. Week w lives in the column named w,
-- at ordinal w + 5: marking and stripping codes address the weeks by
-- ordinal, the weekly report by name, and in week 1 the report needs the
-- column "0". No key, rows are found by ID_MODELLO and ID_NUM. The report
-- file gets its copy of this table from this same definition.
CREATE TABLE Tbl_Planned (
    ID_MODELLO INTEGER,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    ID_NUM INTEGER,
    Numerazione TEXT COLLATE VELKORA_CI,
    "0" TEXT COLLATE VELKORA_CI,
    "1" TEXT COLLATE VELKORA_CI,
    "2" TEXT COLLATE VELKORA_CI,
    "3" TEXT COLLATE VELKORA_CI,
    "4" TEXT COLLATE VELKORA_CI,
    "5" TEXT COLLATE VELKORA_CI,
    "6" TEXT COLLATE VELKORA_CI,
    "7" TEXT COLLATE VELKORA_CI,
    "8" TEXT COLLATE VELKORA_CI,
    "9" TEXT COLLATE VELKORA_CI,
    "10" TEXT COLLATE VELKORA_CI,
    "11" TEXT COLLATE VELKORA_CI,
    "12" TEXT COLLATE VELKORA_CI,
    "13" TEXT COLLATE VELKORA_CI,
    "14" TEXT COLLATE VELKORA_CI,
    "15" TEXT COLLATE VELKORA_CI,
    "16" TEXT COLLATE VELKORA_CI,
    "17" TEXT COLLATE VELKORA_CI,
    "18" TEXT COLLATE VELKORA_CI,
    "19" TEXT COLLATE VELKORA_CI,
    "20" TEXT COLLATE VELKORA_CI,
    "21" TEXT COLLATE VELKORA_CI,
    "22" TEXT COLLATE VELKORA_CI,
    "23" TEXT COLLATE VELKORA_CI,
    "24" TEXT COLLATE VELKORA_CI,
    "25" TEXT COLLATE VELKORA_CI,
    "26" TEXT COLLATE VELKORA_CI,
    "27" TEXT COLLATE VELKORA_CI,
    "28" TEXT COLLATE VELKORA_CI,
    "29" TEXT COLLATE VELKORA_CI,
    "30" TEXT COLLATE VELKORA_CI,
    "31" TEXT COLLATE VELKORA_CI,
    "32" TEXT COLLATE VELKORA_CI,
    "33" TEXT COLLATE VELKORA_CI,
    "34" TEXT COLLATE VELKORA_CI,
    "35" TEXT COLLATE VELKORA_CI,
    "36" TEXT COLLATE VELKORA_CI,
    "37" TEXT COLLATE VELKORA_CI,
    "38" TEXT COLLATE VELKORA_CI,
    "39" TEXT COLLATE VELKORA_CI,
    "40" TEXT COLLATE VELKORA_CI,
    "41" TEXT COLLATE VELKORA_CI,
    "42" TEXT COLLATE VELKORA_CI,
    "43" TEXT COLLATE VELKORA_CI,
    "44" TEXT COLLATE VELKORA_CI,
    "45" TEXT COLLATE VELKORA_CI,
    "46" TEXT COLLATE VELKORA_CI,
    "47" TEXT COLLATE VELKORA_CI,
    "48" TEXT COLLATE VELKORA_CI,
    "49" TEXT COLLATE VELKORA_CI,
    "50" TEXT COLLATE VELKORA_CI,
    "51" TEXT COLLATE VELKORA_CI,
    "52" TEXT COLLATE VELKORA_CI,
    "53" TEXT COLLATE VELKORA_CI,
    "54" TEXT COLLATE VELKORA_CI,
    "55" TEXT COLLATE VELKORA_CI,
    "56" TEXT COLLATE VELKORA_CI,
    "57" TEXT COLLATE VELKORA_CI,
    "58" TEXT COLLATE VELKORA_CI,
    "59" TEXT COLLATE VELKORA_CI,
    "60" TEXT COLLATE VELKORA_CI,
    "61" TEXT COLLATE VELKORA_CI,
    "62" TEXT COLLATE VELKORA_CI,
    "63" TEXT COLLATE VELKORA_CI,
    "64" TEXT COLLATE VELKORA_CI,
    "65" TEXT COLLATE VELKORA_CI,
    "66" TEXT COLLATE VELKORA_CI,
    "67" TEXT COLLATE VELKORA_CI,
    "68" TEXT COLLATE VELKORA_CI,
    "69" TEXT COLLATE VELKORA_CI,
    "70" TEXT COLLATE VELKORA_CI,
    "71" TEXT COLLATE VELKORA_CI,
    "72" TEXT COLLATE VELKORA_CI,
    "73" TEXT COLLATE VELKORA_CI,
    "74" TEXT COLLATE VELKORA_CI,
    "75" TEXT COLLATE VELKORA_CI,
    "76" TEXT COLLATE VELKORA_CI,
    "77" TEXT COLLATE VELKORA_CI,
    "78" TEXT COLLATE VELKORA_CI,
    "79" TEXT COLLATE VELKORA_CI,
    "80" TEXT COLLATE VELKORA_CI,
    "81" TEXT COLLATE VELKORA_CI,
    "82" TEXT COLLATE VELKORA_CI,
    "83" TEXT COLLATE VELKORA_CI,
    "84" TEXT COLLATE VELKORA_CI,
    "85" TEXT COLLATE VELKORA_CI,
    "86" TEXT COLLATE VELKORA_CI,
    "87" TEXT COLLATE VELKORA_CI,
    "88" TEXT COLLATE VELKORA_CI,
    "89" TEXT COLLATE VELKORA_CI,
    "90" TEXT COLLATE VELKORA_CI,
    "91" TEXT COLLATE VELKORA_CI,
    "92" TEXT COLLATE VELKORA_CI,
    "93" TEXT COLLATE VELKORA_CI,
    "94" TEXT COLLATE VELKORA_CI,
    "95" TEXT COLLATE VELKORA_CI,
    "96" TEXT COLLATE VELKORA_CI,
    "97" TEXT COLLATE VELKORA_CI,
    "98" TEXT COLLATE VELKORA_CI,
    "99" TEXT COLLATE VELKORA_CI,
    "100" TEXT COLLATE VELKORA_CI,
    "101" TEXT COLLATE VELKORA_CI,
    "102" TEXT COLLATE VELKORA_CI,
    "103" TEXT COLLATE VELKORA_CI,
    "104" TEXT COLLATE VELKORA_CI,
    "105" TEXT COLLATE VELKORA_CI,
    "106" TEXT COLLATE VELKORA_CI,
    "107" TEXT COLLATE VELKORA_CI,
    "108" TEXT COLLATE VELKORA_CI,
    "109" TEXT COLLATE VELKORA_CI,
    "110" TEXT COLLATE VELKORA_CI,
    "111" TEXT COLLATE VELKORA_CI,
    "112" TEXT COLLATE VELKORA_CI,
    "113" TEXT COLLATE VELKORA_CI,
    "114" TEXT COLLATE VELKORA_CI,
    "115" TEXT COLLATE VELKORA_CI,
    "116" TEXT COLLATE VELKORA_CI,
    "117" TEXT COLLATE VELKORA_CI,
    "118" TEXT COLLATE VELKORA_CI,
    "119" TEXT COLLATE VELKORA_CI,
    "120" TEXT COLLATE VELKORA_CI,
    "121" TEXT COLLATE VELKORA_CI,
    "122" TEXT COLLATE VELKORA_CI,
    "123" TEXT COLLATE VELKORA_CI,
    "124" TEXT COLLATE VELKORA_CI,
    "125" TEXT COLLATE VELKORA_CI,
    "126" TEXT COLLATE VELKORA_CI,
    "127" TEXT COLLATE VELKORA_CI,
    "128" TEXT COLLATE VELKORA_CI,
    "129" TEXT COLLATE VELKORA_CI,
    "130" TEXT COLLATE VELKORA_CI,
    "131" TEXT COLLATE VELKORA_CI,
    "132" TEXT COLLATE VELKORA_CI,
    "133" TEXT COLLATE VELKORA_CI,
    "134" TEXT COLLATE VELKORA_CI,
    "135" TEXT COLLATE VELKORA_CI,
    "136" TEXT COLLATE VELKORA_CI,
    "137" TEXT COLLATE VELKORA_CI,
    "138" TEXT COLLATE VELKORA_CI,
    "139" TEXT COLLATE VELKORA_CI,
    "140" TEXT COLLATE VELKORA_CI,
    "141" TEXT COLLATE VELKORA_CI,
    "142" TEXT COLLATE VELKORA_CI,
    "143" TEXT COLLATE VELKORA_CI,
    "144" TEXT COLLATE VELKORA_CI,
    "145" TEXT COLLATE VELKORA_CI
);
-- A unit's plan row is looked up by model and unit at every save and change; without
-- an index each look-up would read the whole plan of a large plant.
CREATE INDEX Idx_Planned_Unit ON Tbl_Planned (ID_MODELLO, ID_NUM);

-- @table Tbl_Planned_2 like Tbl_Planned
-- Work copy of Tbl_Planned, remade before codes are stripped from a unit's
-- row. It is made from Tbl_Planned's own definition under this name, so the
-- two keep exactly the same shape, column for column.

-- @table Tbl_Not_Velkora
-- Work table of the units lacking servicing, rebuilt on every request.
-- Velkora starts as an empty text and is set to the unit's ID_NUM once the
-- unit and type turn out to have a schedule row.
CREATE TABLE Tbl_Not_Velkora (
    ID_NUM INTEGER,
    Numerazione TEXT COLLATE VELKORA_CI,
    ID_MODELLO INTEGER,
    Velkora TEXT COLLATE VELKORA_CI,
    ID_VELK_TIPO INTEGER
);
-- The list of units lacking servicing marks one row of this table for every
-- schedule row; the index keeps that walk from reading the table each time.
CREATE INDEX Idx_Not_Velkora_Unit ON Tbl_Not_Velkora (ID_NUM, ID_MODELLO, ID_VELK_TIPO);

-- ---------------------------------------------------------------------------
-- Machine notes
-- ---------------------------------------------------------------------------

-- @table Tbl_Velkora_Note
-- Both notes grids lay SELECT * out by position, so the twelve columns keep
-- this order. Ultima is the note's date as dd/mm/yyyy text, compared as
-- text and ordered by the date it stands for. Avvisa is kept but never read or written, so a yes/no
-- flag is enough for it.
CREATE TABLE Tbl_Velkora_Note (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_VELKORA INTEGER,
    ID_MODELLO INTEGER,
    ID_NUM INTEGER,
    ID_OPERATORE INTEGER,
    Ultima TEXT COLLATE VELKORA_CI,
    Avvisa INTEGER,
    NOTE TEXT COLLATE VELKORA_CI,
    Tipo_Nota TEXT COLLATE VELKORA_CI,
    Tipo_Nota2 TEXT COLLATE VELKORA_CI,
    Images TEXT COLLATE VELKORA_CI,
    Percorso TEXT COLLATE VELKORA_CI
);
-- The notes window lists every note newest first, counts the notes of each unit, lists a
-- unit's notes and offers each classification once, at every opening; without these each
-- of those would read and sort the whole table. The date index holds the newest-first
-- order of the dd/mm/yyyy text (year, month, then the text), so the list walks it in
-- order, notes of one date in the table's order; the classifications are grouped along
-- their indexes. These keys compare in the columns' own collation, as the lists order and
-- group them. The unit index carries the date only to count a unit's notes without
-- reading them: it compares as plain text, so that a tool without the program's
-- collation can still find a unit's notes. Older databases receive these at start-up,
-- which passes over those that exist.
CREATE INDEX IF NOT EXISTS Idx_Note_Date ON Tbl_Velkora_Note (substr(Ultima, 7, 4) DESC,
    substr(Ultima, 4, 2) DESC, Ultima DESC);
CREATE INDEX IF NOT EXISTS Idx_Note_Unit ON Tbl_Velkora_Note (ID_MODELLO, ID_NUM,
    Ultima COLLATE BINARY);
CREATE INDEX IF NOT EXISTS Idx_Note_Tipo ON Tbl_Velkora_Note (Tipo_Nota);
CREATE INDEX IF NOT EXISTS Idx_Note_Tipo2 ON Tbl_Velkora_Note (Tipo_Nota2);

-- ---------------------------------------------------------------------------
-- Spare-parts catalogue
-- ---------------------------------------------------------------------------

-- @table Tbl_Ricambi
CREATE TABLE Tbl_Ricambi (
    ID_Ricambi INTEGER PRIMARY KEY AUTOINCREMENT,
    Ricambi TEXT COLLATE VELKORA_CI,
    Unita_Misura TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Descrizione_Ricambi
-- The stock items. Costo is a plain floating-point price in euro.
CREATE TABLE Tbl_Descrizione_Ricambi (
    ID_DESCRIZIONE_RICAMBI INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Ricambi INTEGER,
    Ricambi TEXT COLLATE VELKORA_CI,
    Descrizione TEXT COLLATE VELKORA_CI,
    Codice TEXT COLLATE VELKORA_CI,
    Costo REAL,
    Giacenza INTEGER,
    Scorta INTEGER,
    Note TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Images_Desc_Ricambi
-- Only the file title and path are kept, the picture file stays where it is. An item's
-- pictures are always read in ascending ID_IMAGES_DC: the positions shown to the user are
-- indexes into that order, and the first is the picture the descriptions window shows.
CREATE TABLE Tbl_Images_Desc_Ricambi (
    ID_IMAGES_DC INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_DESCRIZIONE_RICAMBI INTEGER,
    Images TEXT COLLATE VELKORA_CI,
    Percorso TEXT COLLATE VELKORA_CI
);

-- ---------------------------------------------------------------------------
-- Parts used on machines
-- ---------------------------------------------------------------------------

-- @table Tbl_Ricerca
-- The record grid binds SELECT * by position. Images and Percorso stay last:
-- older databases receive them at start-up, which appends them.
CREATE TABLE Tbl_Ricerca (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Data DATE,
    ID_MODELLO INTEGER,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    ID_NUM INTEGER,
    Numerazione TEXT COLLATE VELKORA_CI,
    ID_DESCRIZIONE_RICAMBI INTEGER,
    Descrizione TEXT COLLATE VELKORA_CI,
    ID_RICAMBI INTEGER,
    Ricambi TEXT COLLATE VELKORA_CI,
    Quantita INTEGER,
    Destinazione TEXT COLLATE VELKORA_CI,
    ID_CAUSA INTEGER,
    Images TEXT COLLATE VELKORA_CI,
    Percorso TEXT COLLATE VELKORA_CI
);
-- The interventions window lists a unit's interventions at every unit chosen, and a stock
-- item's destinations and yearly consumption at every intervention chosen; without these
-- each would read the whole register. Older databases receive them at start-up, which
-- passes over those that exist.
CREATE INDEX IF NOT EXISTS Idx_Ricerca_Unit ON Tbl_Ricerca (ID_NUM, ID_MODELLO);
CREATE INDEX IF NOT EXISTS Idx_Ricerca_Item ON Tbl_Ricerca (ID_DESCRIZIONE_RICAMBI);

-- @table Tbl_Causa_Intervento
CREATE TABLE Tbl_Causa_Intervento (
    ID_CAUSA INTEGER PRIMARY KEY AUTOINCREMENT,
    Causa_Interv TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Search
-- Work table of the family and description searches. The fifth column holds
-- the searched description, or the part family when the family box is used:
-- nothing reads it by name, so one definition serves both searches.
CREATE TABLE Tbl_Search (
    ID_MODELLO INTEGER,
    Modello TEXT COLLATE VELKORA_CI,
    Numerazione TEXT COLLATE VELKORA_CI,
    Stato TEXT COLLATE VELKORA_CI,
    Descrizione TEXT COLLATE VELKORA_CI,
    ID_NUM INTEGER
);

-- @table Tbl_History_Macchina
-- Work table of the unit history: parts fitted (empty Manutenzione_Tipo) and
-- last servicing of each type (Null part columns), grouped by month.
CREATE TABLE Tbl_History_Macchina (
    Data DATE,
    ID_MODELLO INTEGER,
    Macchina TEXT COLLATE VELKORA_CI,
    Modello TEXT COLLATE VELKORA_CI,
    ID_NUM INTEGER,
    Numerazione TEXT COLLATE VELKORA_CI,
    Manutenzione_Tipo TEXT COLLATE VELKORA_CI,
    Descrizione TEXT COLLATE VELKORA_CI,
    Ricambi TEXT COLLATE VELKORA_CI,
    Destinazione TEXT COLLATE VELKORA_CI
);

-- ---------------------------------------------------------------------------
-- Suppliers and purchase orders
-- ---------------------------------------------------------------------------

-- @table Tbl_Fornitori
-- The supplier grid fixes the first four positions. Two names carry a slash
-- and must be quoted wherever SQL names them.
CREATE TABLE Tbl_Fornitori (
    ID_FORNITORE INTEGER PRIMARY KEY AUTOINCREMENT,
    Fornitore TEXT COLLATE VELKORA_CI,
    Nome_Soceta TEXT COLLATE VELKORA_CI,
    Tel TEXT COLLATE VELKORA_CI,
    "Part_IVA/Cod_Fisc" TEXT COLLATE VELKORA_CI,
    "Citta/Paese" TEXT COLLATE VELKORA_CI,
    Via TEXT COLLATE VELKORA_CI,
    CAP TEXT COLLATE VELKORA_CI,
    Provincia TEXT COLLATE VELKORA_CI,
    Fax TEXT COLLATE VELKORA_CI,
    Email TEXT COLLATE VELKORA_CI,
    Url TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Order
-- The lines of the one open order. The order grid reads SELECT * by position.
CREATE TABLE Tbl_Order (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_RICAMBI INTEGER,
    Ricambi TEXT COLLATE VELKORA_CI,
    ID_DESCRIZIONE_RICAMBI INTEGER,
    Descrizione TEXT COLLATE VELKORA_CI,
    Codice TEXT COLLATE VELKORA_CI,
    Quantita INTEGER,
    ID_FORNITORE INTEGER,
    Fornitore TEXT COLLATE VELKORA_CI
);

-- @table Tbl_Historian_Orders
-- Fulfilled lines. DATA and Data_Ricevuto are texts, compared as texts. The
-- fulfilment never names Data_Ricevuto: the default marks every new line as
-- awaiting goods.
CREATE TABLE Tbl_Historian_Orders (
    ID_Historian_Orders INTEGER PRIMARY KEY AUTOINCREMENT,
    DATA TEXT COLLATE VELKORA_CI,
    ID_RICAMBI INTEGER,
    Ricambi TEXT COLLATE VELKORA_CI,
    ID_DESCRIZIONE_RICAMBI INTEGER,
    Descrizione TEXT COLLATE VELKORA_CI,
    Codice TEXT COLLATE VELKORA_CI,
    Quantita INTEGER,
    Data_Ricevuto TEXT COLLATE VELKORA_CI DEFAULT 'Non Ricevuto',
    ID_FORNITORE INTEGER,
    Fornitore TEXT COLLATE VELKORA_CI
);

-- ===========================================================================
-- Delivered rows
-- ===========================================================================

-- @data Tbl_Velk_Tipo
-- The servicing types every plant starts with. The weekly coefficient turns
-- the minutes of one servicing into minutes per week. There is deliberately
-- no Trimestrale: its code Tri is one the weekly plan never marks.
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (1, 'Settimanale', 1, 1.0/1);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (2, 'Quindicinale', 2, 1.0/2);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (3, 'Mensile', 4, 1.0/4);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (4, 'Bimestrale', 8, 1.0/8);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (5, 'Quadrimestrale', 17, 1.0/17);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (6, 'Semestrale', 26, 1.0/26);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (7, 'Annuale', 52, 1.0/52);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (8, 'Biennale', 104, 1.0/104);
INSERT INTO Tbl_Velk_Tipo (ID_VELK_TIPO, Velk_Tipo, Frequenza_Sett, Koeff_Settimanale) VALUES (9, 'Triennale', 156, 1.0/156);

-- ===========================================================================
-- Saved queries of the note reports
-- ===========================================================================
--
-- One row per note, newest first by the text date dd/mm/yyyy: year, then
-- month and year, then the whole text. The joins start from the notes so
-- that general notes (model and unit 0) stay in, with Null machine, model
-- and unit number. Every column is aliased to its bare field name, because
-- the reports and the grouped recordsets find the columns by those names.
-- The count is 1 for a note with a first classification, else 0.

-- @view Qry_Report10
-- All notes, grouped by first classification in the general note report.
CREATE VIEW Qry_Report10 AS
SELECT
    Tbl_Velkora_Note.ID AS ID,
    Tbl_Velkora_Note.Ultima AS Ultima,
    Tbl_Velkora_Note.Tipo_Nota AS Tipo_Nota,
    Tbl_Macchina.Macchina AS Macchina,
    Tbl_Macchina.Modello AS Modello,
    Tbl_Numerazione.Numerazione AS Numerazione,
    Tbl_Velkora_Note.Images AS Images,
    Tbl_Velkora_Note.Percorso AS Percorso,
    COUNT(Tbl_Velkora_Note.Tipo_Nota) AS ConteggioDiTipo_Nota
FROM Tbl_Velkora_Note
    LEFT JOIN Tbl_Numerazione ON Tbl_Velkora_Note.ID_NUM = Tbl_Numerazione.ID_NUM
    LEFT JOIN Tbl_Macchina ON Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO
GROUP BY
    Tbl_Velkora_Note.ID,
    Tbl_Velkora_Note.Ultima,
    Tbl_Velkora_Note.Tipo_Nota,
    Tbl_Macchina.Macchina,
    Tbl_Macchina.Modello,
    Tbl_Numerazione.Numerazione,
    Tbl_Velkora_Note.Images,
    Tbl_Velkora_Note.Percorso
ORDER BY substr(Ultima, -4) DESC, substr(Ultima, -7) DESC, Tbl_Velkora_Note.Ultima DESC;

-- @view Qry_Report18
-- The notes of one first classification.
CREATE VIEW Qry_Report18 AS
SELECT
    Tbl_Velkora_Note.ID AS ID,
    Tbl_Velkora_Note.Ultima AS Ultima,
    Tbl_Velkora_Note.Tipo_Nota AS Tipo_Nota,
    Tbl_Macchina.Macchina AS Macchina,
    Tbl_Macchina.Modello AS Modello,
    Tbl_Numerazione.Numerazione AS Numerazione,
    Tbl_Velkora_Note.Images AS Images,
    Tbl_Velkora_Note.Percorso AS Percorso,
    COUNT(Tbl_Velkora_Note.Tipo_Nota) AS ConteggioDiTipo_Nota
FROM Tbl_Velkora_Note
    LEFT JOIN Tbl_Numerazione ON Tbl_Velkora_Note.ID_NUM = Tbl_Numerazione.ID_NUM
    LEFT JOIN Tbl_Macchina ON Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO
GROUP BY
    Tbl_Velkora_Note.ID,
    Tbl_Velkora_Note.Ultima,
    Tbl_Velkora_Note.Tipo_Nota,
    Tbl_Macchina.Macchina,
    Tbl_Macchina.Modello,
    Tbl_Numerazione.Numerazione,
    Tbl_Velkora_Note.Images,
    Tbl_Velkora_Note.Percorso
ORDER BY substr(Ultima, -4) DESC, substr(Ultima, -7) DESC, Tbl_Velkora_Note.Ultima DESC;

-- @view Qry_Report19
-- The notes of one second classification. The count still counts the
-- first classification, as the report expects.
CREATE VIEW Qry_Report19 AS
SELECT
    Tbl_Velkora_Note.ID AS ID,
    Tbl_Velkora_Note.Ultima AS Ultima,
    Tbl_Velkora_Note.Tipo_Nota2 AS Tipo_Nota2,
    Tbl_Macchina.Macchina AS Macchina,
    Tbl_Macchina.Modello AS Modello,
    Tbl_Numerazione.Numerazione AS Numerazione,
    Tbl_Velkora_Note.Images AS Images,
    Tbl_Velkora_Note.Percorso AS Percorso,
    COUNT(Tbl_Velkora_Note.Tipo_Nota) AS ConteggioDiTipo_Nota
FROM Tbl_Velkora_Note
    LEFT JOIN Tbl_Numerazione ON Tbl_Velkora_Note.ID_NUM = Tbl_Numerazione.ID_NUM
    LEFT JOIN Tbl_Macchina ON Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO
GROUP BY
    Tbl_Velkora_Note.ID,
    Tbl_Velkora_Note.Ultima,
    Tbl_Velkora_Note.Tipo_Nota2,
    Tbl_Macchina.Macchina,
    Tbl_Macchina.Modello,
    Tbl_Numerazione.Numerazione,
    Tbl_Velkora_Note.Images,
    Tbl_Velkora_Note.Percorso
ORDER BY substr(Ultima, -4) DESC, substr(Ultima, -7) DESC, Tbl_Velkora_Note.Ultima DESC;

-- @view Qry_Report20
-- The notes found by a word, with both classifications.
CREATE VIEW Qry_Report20 AS
SELECT
    Tbl_Velkora_Note.ID AS ID,
    Tbl_Velkora_Note.Ultima AS Ultima,
    Tbl_Velkora_Note.Tipo_Nota AS Tipo_Nota,
    Tbl_Velkora_Note.Tipo_Nota2 AS Tipo_Nota2,
    Tbl_Macchina.Macchina AS Macchina,
    Tbl_Macchina.Modello AS Modello,
    Tbl_Numerazione.Numerazione AS Numerazione,
    Tbl_Velkora_Note.Images AS Images,
    Tbl_Velkora_Note.Percorso AS Percorso,
    COUNT(Tbl_Velkora_Note.Tipo_Nota) AS ConteggioDiTipo_Nota
FROM Tbl_Velkora_Note
    LEFT JOIN Tbl_Numerazione ON Tbl_Velkora_Note.ID_NUM = Tbl_Numerazione.ID_NUM
    LEFT JOIN Tbl_Macchina ON Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO
GROUP BY
    Tbl_Velkora_Note.ID,
    Tbl_Velkora_Note.Ultima,
    Tbl_Velkora_Note.Tipo_Nota,
    Tbl_Velkora_Note.Tipo_Nota2,
    Tbl_Macchina.Macchina,
    Tbl_Macchina.Modello,
    Tbl_Numerazione.Numerazione,
    Tbl_Velkora_Note.Images,
    Tbl_Velkora_Note.Percorso
ORDER BY substr(Ultima, -4) DESC, substr(Ultima, -7) DESC, Tbl_Velkora_Note.Ultima DESC;

-- @view Qry_Report21
-- The notes by machine model. Same rows as Qry_Report20: the model name
-- relates each note to its machine group.
CREATE VIEW Qry_Report21 AS
SELECT
    Tbl_Velkora_Note.ID AS ID,
    Tbl_Velkora_Note.Ultima AS Ultima,
    Tbl_Velkora_Note.Tipo_Nota AS Tipo_Nota,
    Tbl_Velkora_Note.Tipo_Nota2 AS Tipo_Nota2,
    Tbl_Macchina.Macchina AS Macchina,
    Tbl_Macchina.Modello AS Modello,
    Tbl_Numerazione.Numerazione AS Numerazione,
    Tbl_Velkora_Note.Images AS Images,
    Tbl_Velkora_Note.Percorso AS Percorso,
    COUNT(Tbl_Velkora_Note.Tipo_Nota) AS ConteggioDiTipo_Nota
FROM Tbl_Velkora_Note
    LEFT JOIN Tbl_Numerazione ON Tbl_Velkora_Note.ID_NUM = Tbl_Numerazione.ID_NUM
    LEFT JOIN Tbl_Macchina ON Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO
GROUP BY
    Tbl_Velkora_Note.ID,
    Tbl_Velkora_Note.Ultima,
    Tbl_Velkora_Note.Tipo_Nota,
    Tbl_Velkora_Note.Tipo_Nota2,
    Tbl_Macchina.Macchina,
    Tbl_Macchina.Modello,
    Tbl_Numerazione.Numerazione,
    Tbl_Velkora_Note.Images,
    Tbl_Velkora_Note.Percorso
ORDER BY substr(Ultima, -4) DESC, substr(Ultima, -7) DESC, Tbl_Velkora_Note.Ultima DESC;
