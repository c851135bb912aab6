-- Labourer certificate numbers: 'YYYY' + a serial that grows to five digits after 9999, and one
-- number per certificate, so that two workstations never issue the same number.
DROP INDEX IX_QG070MS_NO;
CREATE UNIQUE INDEX UX_QG070MS_NO ON QG070MS (CERT_PUBL_NO);

-- @postgres
-- (SQLite keeps any length.)
ALTER TABLE QG070MS ALTER COLUMN CERT_PUBL_NO TYPE VARCHAR(9);
