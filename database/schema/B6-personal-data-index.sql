-- Blind indexes of the protected columns that the program joins or looks up on, and that carry
-- duplicate keys: a value protected under a random IV (a user's role outside HR on PostgreSQL)
-- pairs with its equals only through its index. The server fills them (PostgreSQL:
-- insa_pd_keep_indexes; SQLite: the program's triggers), every migration those of older rows.
ALTER TABLE QG010MS ADD COLUMN RESI_NO_PDX VARCHAR(32);
CREATE INDEX IX_QG010MS_RESI_PDX ON QG010MS (RESI_NO_PDX);

-- One new-hire entry per person and effective date, and one insurance notice per person and month,
-- whatever the IV of the resident number's text.
ALTER TABLE QA220MS ADD COLUMN EMP_SOC_ID_PDX VARCHAR(32);
CREATE UNIQUE INDEX UX_QA220MS_SOC_PDX ON QA220MS (EMP_SOC_ID_PDX, EMP_DATE);
ALTER TABLE QG180MS ADD COLUMN RESI_NO_PDX VARCHAR(32);
CREATE UNIQUE INDEX UX_QG180MS_RESI_PDX ON QG180MS (RESI_NO_PDX, PAY_YM);
ALTER TABLE QG190MS ADD COLUMN RESI_NO_PDX VARCHAR(32);
CREATE UNIQUE INDEX UX_QG190MS_RESI_PDX ON QG190MS (RESI_NO_PDX, PAY_YM);
ALTER TABLE QG210MS ADD COLUMN RESI_NO_PDX VARCHAR(32);
CREATE UNIQUE INDEX UX_QG210MS_RESI_PDX ON QG210MS (RESI_NO_PDX, PAY_YM);
