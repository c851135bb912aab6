-- Blind indexes of the mobile numbers, by which the SMS hand-over names the one employee,
-- labourer or part-timer who has a number, whatever the IV of its stored text. The server fills
-- them as those of B6 (PostgreSQL: insa_pd_keep_indexes; SQLite: the program's triggers).
ALTER TABLE QA010MS ADD COLUMN EMP_MOBIL_NO_PDX VARCHAR(32);
CREATE INDEX IX_QA010MS_MOBIL_PDX ON QA010MS (EMP_MOBIL_NO_PDX);
ALTER TABLE QG010MS ADD COLUMN LAB_MOBI_PDX VARCHAR(32);
CREATE INDEX IX_QG010MS_MOBI_PDX ON QG010MS (LAB_MOBI_PDX);
ALTER TABLE QK010MS ADD COLUMN PART_MOBI_PDX VARCHAR(32);
CREATE INDEX IX_QK010MS_MOBI_PDX ON QK010MS (PART_MOBI_PDX);
